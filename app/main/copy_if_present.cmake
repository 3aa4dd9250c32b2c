# Copies SOURCE to TARGET when SOURCE exists (the help document may not yet).
if(EXISTS "${SOURCE}")
  file(COPY_FILE "${SOURCE}" "${TARGET}" ONLY_IF_DIFFERENT)
endif()
