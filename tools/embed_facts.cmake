# Writes a C++ source holding the text of the facts tables at the top of
# data/ (the season the screens play), so that the season tools carry them
# inside the program. The seasons under data/seasons/ are read from disk
# (season/bundled_facts.h says why).
# cmake -DDATA=<data dir> -DOUT=<file.cpp> -P embed_facts.cmake
file(GLOB tables RELATIVE ${DATA} ${DATA}/*.csv)
list(SORT tables)
set(body "// Made by tools/embed_facts.cmake from data/*.csv: do not edit.\n")
string(APPEND body "#include \"season/bundled_facts.h\"\n\nnamespace season {\nnamespace {\n")
string(APPEND body "struct Table { std::string_view name, text; };\nconst Table kTables[] = {\n")
foreach(table IN LISTS tables)
  file(READ ${DATA}/${table} text)
  if(text MATCHES "\\)zf\"")
    message(FATAL_ERROR "${table} holds the raw-string delimiter")
  endif()
  string(APPEND body "  {\"${table}\", R\"zf(${text})zf\"},\n")
endforeach()
string(APPEND body "};\n}  // namespace\n\n")
string(APPEND body "std::optional<std::string_view> BuiltInFacts(std::string_view name) {\n")
string(APPEND body "  for (const Table& table : kTables)\n    if (table.name == name) return table.text;\n  return std::nullopt;\n}\n\n")
string(APPEND body "std::vector<std::string_view> BundledFactsNames() {\n  std::vector<std::string_view> names;\n")
string(APPEND body "  for (const Table& table : kTables) names.push_back(table.name);\n  return names;\n}\n\n}  // namespace season\n")
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
