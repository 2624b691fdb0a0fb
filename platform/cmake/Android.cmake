# The Android stand-ins read the locale's clock and unit conventions from ICU.
find_package(ICU REQUIRED COMPONENTS uc i18n)
noctilo_link(noctilo_platform ICU::uc ICU::i18n)
