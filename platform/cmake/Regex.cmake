# Regular expressions: PCRE2 with UTF-8, Unicode classes and the JIT.
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
noctilo_link(noctilo_platform PkgConfig::PCRE2)
