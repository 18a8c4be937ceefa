# Libraries are linked from their archives (.a): every library found after this file is
# included is found as its archive, so a new dependency needs only its find_package() below
# the include. SDL, for the window program alone, is found before it and stays shared.
#
# A Release build also links the cgadraw command as one static position-independent
# executable: nothing is mapped or relocated at start-up, and exceptions still find their unwind
# tables through the program headers (a plain static binary sorts all of them at the first
# throw). Sanitizer and fuzzing builds cannot be static; they link the C and C++ runtimes shared.
#
# A distribution's package (make deb) links the system's shared libraries instead, so that a
# fix to one of them reaches the program with the library's own update.
option(CGADRAW_SHARED_LIBRARIES "Link the system's shared libraries (for a distribution package)"
  OFF)
if(NOT CGADRAW_SHARED_LIBRARIES)
  set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
endif()
# A build tree configured before kept the shared libraries it found: find them again.
get_cmake_property(cached_variables CACHE_VARIABLES)
foreach(variable ${cached_variables})
  if(variable MATCHES "^[A-Z0-9_]+_LIBRARY(_RELEASE|_DEBUG)?$" AND "${${variable}}" MATCHES "\\.so")
    unset(${variable} CACHE)
  endif()
endforeach()
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT CGADRAW_SANITIZE AND NOT CGADRAW_FUZZ
   AND NOT CGADRAW_SHARED_LIBRARIES)
  set(static_default ON)
else()
  set(static_default OFF)
endif()
option(CGADRAW_STATIC "Link the cgadraw command as a static-pie executable" ${static_default})
if(CGADRAW_STATIC)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# Makes the target a static-pie executable in a static build; otherwise leaves it as it is.
function(cgadraw_link_static target)
  if(CGADRAW_STATIC)
    target_link_options(${target} PRIVATE -static-pie)
  endif()
endfunction()
