# Each library of src/ shows its users its own headers and nothing else, so
# that an include against the direction app -> drill, speech, appearance ->
# data -> jet does not compile. A library's headers are reached as
# "<layer>/<file>.h" through a folder in the build tree that holds only a
# link to that layer's sources; what a library may include beyond its own
# comes from the libraries it links.
function(lexmira_layer_headers target layer)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
