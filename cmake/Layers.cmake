# Each layer's headers are reached as "<layer>/File.h" through an include root that holds that
# layer alone, and a target gets the roots of the layers it links and no others: an include of a
# layer above (or beside) fails to build instead of passing unnoticed.
function(vrilo3_layer_headers target scope layer)
  set(root "${CMAKE_BINARY_DIR}/layers/${layer}")
  if(NOT EXISTS "${root}/${layer}")
    file(MAKE_DIRECTORY "${root}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${layer}" "${root}/${layer}" SYMBOLIC COPY_ON_ERROR)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()
