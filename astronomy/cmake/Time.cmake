# Time zones: date/tz.h over the system's zoneinfo (the Debian build of libdate-tz
# reads the OS database); first weekday of the locale: ICU.
find_package(date REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
noctilo_link(noctilo_astronomy noctilo_platform date::date-tz ICU::uc ICU::i18n)
