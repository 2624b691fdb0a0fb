# Device facts compare model names with the locale's collation (ICU).
find_package(ICU REQUIRED COMPONENTS uc i18n)
noctilo_link(noctilo_common ICU::uc ICU::i18n)
