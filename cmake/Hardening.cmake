# The hardening flags Debian's packages are built with (dpkg-buildflags with
# hardening=+all on amd64): fortified string and memory functions, a strong
# stack protector with stack-clash protection, position-independent
# executables, and a read-only relocation table resolved at start (relro,
# bind-now). None of them touches floating-point results.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Fortified functions need an optimising build; the flag is replaced rather
# than added where a platform already defines it.
add_compile_options(
  "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
  -fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  add_compile_options(-fcf-protection)
endif()
add_link_options(-Wl,-z,relro -Wl,-z,now)
