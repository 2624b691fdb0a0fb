/*
 * Builds the read and copy callbacks that let a component field hold a shader and be written as
 * its name.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/Rendering/Shader.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Interface {

// A shader field written as the shader's name.
template <class T>
auto ShaderField(std::shared_ptr<Engine::Shader> T::*member) {
    return [member](T& t, const Engine::Json& j, Engine::FieldContext& ctx) {
        if (!j.is_string()) {
            ctx.Error("expected a shader name");
            return false;
        }
        // The field is assigned before the check, so an unknown name leaves it null as well as
        // reporting an error.
        t.*member = Engine::Shader::Find(j.get<std::string>());
        if (!(t.*member)) ctx.Error("no shader '" + j.get<std::string>() + "'");
        return t.*member != nullptr;
    };
}

template <class T>
auto ShaderCopy(std::shared_ptr<Engine::Shader> T::*member) {
    // The copy shares the source's shader object.
    return [member](const T& s, T& d, const Engine::CopyMap&) { d.*member = s.*member; };
}

} // namespace Morvane::Interface
