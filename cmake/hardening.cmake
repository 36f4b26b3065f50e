# Debian's hardening for every program: checked buffer functions, stack
# protectors, and a relocation table made read-only once every symbol is
# bound at start (BIND_NOW). Fortified functions need the optimiser, which a
# Debug build leaves off.
add_compile_options(-fstack-protector-strong)
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro,-z,now)
