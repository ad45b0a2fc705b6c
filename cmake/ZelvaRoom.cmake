# The rooms of the program: each folder of code is one CMake library that links only the rooms
# below it. Includes are written from the project root ("runner/files/io_error.h"), but no room
# sees the project root: a room's folder is reachable only through an include root of its own,
# which the room passes on to those that link it. An include of a room that a library does not
# link, one that points up, is a missing file to the compiler.
#
# zelva_room(TARGET FOLDER): makes FOLDER (relative to the project root) the room of TARGET.
function(zelva_room target folder)
  set(root ${PROJECT_BINARY_DIR}/rooms/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
