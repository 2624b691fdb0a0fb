/*
 * Answers each question about the installation by asking the component that owns the value at the
 * moment of the call. Nothing is stored here, so two calls can differ if the source changed
 * between them.
 */
#include "common/Services/Core/BaseServiceStates.h"

#include "common/Identifiers/AppIdentifier.h"
#include "common/Localization/Localization.h"
#include "common/Services/Core/ServerSettings.h"
#include "common/Services/Core/ViewerState.h"
#include "common/Versions.h"

namespace Morvane::Service::Core {

std::string BaseServiceStates::ServerUrl(RequestType type) { return ServerSettings::GraphQLUrl(type); }

std::string BaseServiceStates::ViewerId() { return ViewerState::Id(); }

std::string BaseServiceStates::ChannelId() { return AppIdentifier::ApplicationIdentifier(); }

VersionNumber BaseServiceStates::AppVersion() { return Versions::Version(); }

std::string BaseServiceStates::Language() { return Localization::FormatLanguage(Localization::activeLanguage()); }

} // namespace Morvane::Service::Core
