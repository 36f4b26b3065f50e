# Writes OUTPUT, a C++ source defining `lexmira::NAME` as the text of INPUT.
# Run as: cmake -DINPUT=… -DOUTPUT=… -DNAME=… -DHEADER=… -P embed_text.cmake
file(READ ${INPUT} text)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw string's closing delimiter")
endif()
file(WRITE ${OUTPUT}.tmp "#include \"${HEADER}\"\n\nnamespace lexmira {\n\n"
  "const std::string_view ${NAME} = R\"embedded(${text})embedded\";\n\n}  // namespace lexmira\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
