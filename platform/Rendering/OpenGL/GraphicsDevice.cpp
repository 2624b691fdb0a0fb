/*
 * Draws meshes, copies textures and reads pixels back through OpenGL, building GL objects for
 * meshes, textures and render targets on first use and caching them by address. A draw brings the
 * mesh's buffers up to date, then for each pass fetches the program, runs any clear still held
 * back, sets the render state, feeds the uniforms and issues the call. A clear of a whole bound
 * target is only noted, and runs once a draw, a sample, a copy, a read or the end of the frame
 * needs it. The bound target, clip rectangle and front face are mirrored in fields, so code
 * changing that GL state must keep them in step. A GL context must be current from construction to
 * destruction, as dropping a cache entry deletes its GL objects.
 */
#include "platform/Rendering/OpenGL/GraphicsDevice.h"

#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Core/SystemInfo.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Attribute locations the vertex shaders must use. The three UV sets take kUV0 and the two after
// it, so locations 5 and 6 are in use too.
enum Location { kPosition = 0, kNormal = 1, kTangent = 2, kColor = 3, kUV0 = 4 };

// A topology without a case of its own is drawn as triangles.
GLenum Mode(MeshTopology t) {
    switch (t) {
    case MeshTopology::Lines: return GL_LINES;
    case MeshTopology::LineStrip: return GL_LINE_STRIP;
    case MeshTopology::Points: return GL_POINTS;
    default: return GL_TRIANGLES;
    }
}

GLint Wrap(TextureWrapMode m) {
    switch (m) {
    case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
    case TextureWrapMode::MirrorOnce: return GL_MIRROR_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
    }
}

// Nothing draws with the stencil, yet depth targets carry it beside the depth in
// each 32-bit word: a clear of the depth alone must keep those bits, which a
// software rasteriser does word by word, read and written back (a quarter of the
// sky frame's CPU). Cleared with it, the whole word is filled at once.
GLbitfield WithStencil(GLbitfield bits) { return bits & GL_DEPTH_BUFFER_BIT ? bits | GL_STENCIL_BUFFER_BIT : bits; }

// glClear obeys the write masks, so after a pass with zWrite off the depth would stay uncleared
// unless the mask is opened first. The mask is not put back here: ApplyState sets it again before
// each pass is drawn.
void PrepareDepthClear() {
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glStencilMask(0xFF);
    glClearStencil(0);
}

} // namespace

// The GL copy of one mesh: its vertex streams lie one after another in the vbo, its sub-meshes one
// after another in the ebo. The weak owner keeps the cache from holding the mesh alive and lets
// Sweep see when it has gone.
struct GraphicsDevice::MeshEntry {
    std::weak_ptr<Mesh> owner;
    uint64_t version = ~0ull;
    GLuint vao = 0, vbo = 0, ebo = 0;
    struct Sub {
        // In bytes from the start of the ebo, as glDrawElements wants it, while count is in
        // indices.
        size_t offset = 0;
        GLsizei count = 0;
        GLenum mode = GL_TRIANGLES;
        // Set when an index lies outside the vertices; DrawMesh then skips this sub-mesh and still
        // draws the others.
        bool bad = false;
    };
    std::vector<Sub> subs;
    ~MeshEntry() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
    }
};

// The GL copy of one Texture2D, together with the sampling settings last applied to it, so that
// unchanged settings cost no GL calls.
struct GraphicsDevice::TextureEntry {
    std::weak_ptr<Texture> owner;
    // Starts at a value a real version is not expected to have, so the first use uploads.
    uint64_t version = ~0ull;
    GLuint id = 0;
    bool failed = false;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrapU = TextureWrapMode::Repeat, wrapV = TextureWrapMode::Repeat;
    int levels = 1;
    // sampled is false while the GL object has not yet been given its settings, which forces them
    // to be applied whatever the remembered values are.
    bool sampled = false, firstLevelOnly = false;
    ~TextureEntry() { glDeleteTextures(1, &id); }
};

// Framebuffer and attachments of one render texture. Size, depth bits and format record what it
// was built from; TargetObject compares them to decide on a rebuild.
struct GraphicsDevice::TargetEntry {
    std::weak_ptr<Texture> owner;
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, depthBits = -1;
    RenderTextureFormat format = RenderTextureFormat::Default;
    bool failed = false;
    PendingClear pending;
    // A held-back clear belongs to the attachments being deleted, so it goes with them. The
    // recorded size and format stay, which lets a failed target be recognised later. GL ignores
    // the name 0, so freeing twice or half-built is harmless.
    void Free() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
        pending = {};
    }
    ~TargetEntry() { Free(); }
};

GraphicsDevice::GraphicsDevice() {
    // Clip-space depth runs from 0 at the near plane to 1 at the far one instead of GL's default
    // -1 to 1; what the shaders output must fit that range or it is clipped.
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    // Lets the vertex shader set the size of points through gl_PointSize.
    glEnable(GL_PROGRAM_POINT_SIZE);
    // Clockwise triangles are front faces, the reverse of GL's default. frontFace_ remembers the
    // setting so that DrawMesh calls GL only when it changes.
    glFrontFace(GL_CW);
    frontFace_ = GL_CW;
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    if (maxTexture > 0) SystemInfo::SetMaxTextureSize(maxTexture);
    // Constant inputs for streams a mesh lacks (context state in a core profile).
    glVertexAttrib3f(kNormal, 0.0f, 0.0f, -1.0f);
    glVertexAttrib4f(kTangent, 1.0f, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(kColor, 1.0f, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < 3; ++i) glVertexAttrib2f(static_cast<GLuint>(kUV0 + i), 0.0f, 0.0f);

    // A unit square whose corners double as its UVs. Its triangles run clockwise, (0,0) to (0,1)
    // to (1,0) for the first, so back-face culling keeps them.
    blitQuad_ = std::make_shared<Mesh>("Blit quad");
    blitQuad_->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    blitQuad_->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    blitQuad_->SetTriangles({0, 2, 1, 2, 3, 1});
    // Without the shader blitCopy_ stays null, and a Blit that has to draw with it logs an error
    // instead.
    if (auto shader = Shader::Find("Hidden/BlitCopy")) blitCopy_ = std::make_shared<Material>(shader);
}

// The entries delete their GL names as they go, so the context must still be current here.
GraphicsDevice::~GraphicsDevice() {
    meshes_.clear();
    textures_.clear();
    targets_.clear();
    shaders_.Clear();
}

// Returns the draws issued since the previous call and starts counting again from zero.
int GraphicsDevice::TakeDrawCount() {
    int n = draws_;
    draws_ = 0;
    return n;
}

// Puts a timestamp query into the command stream; the GPU fills it in once the commands before it
// are done. Returns 0, which is never a query's name, where timer queries are not supported. The
// query stays in timeMarks_ until ReleaseTimeMarks.
unsigned GraphicsDevice::MarkGpuTime() {
    static const bool timers = epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query");
    if (!timers) return 0;
    GLuint query = 0;
    glGenQueries(1, &query);
    glQueryCounter(query, GL_TIMESTAMP);
    timeMarks_.push_back(query);
    return query;
}

// Asking for GL_QUERY_RESULT waits until the GPU has reached the mark, so calling this early
// stalls the CPU. Timestamps are in nanoseconds: 2,500,000 apart gives 2.5 ms. The values are
// unsigned, so marks in the wrong order give 0 rather than a huge wrapped difference.
double GraphicsDevice::GpuMsBetween(unsigned from, unsigned to) {
    GLuint64 a = 0, b = 0;
    glGetQueryObjectui64v(from, GL_QUERY_RESULT, &a);
    glGetQueryObjectui64v(to, GL_QUERY_RESULT, &b);
    return b > a ? static_cast<double>(b - a) / 1e6 : 0.0;
}

// Names handed out by MarkGpuTime are no longer usable after this, so the times must be read
// first.
void GraphicsDevice::ReleaseTimeMarks() {
    if (timeMarks_.empty()) return;
    glDeleteQueries(static_cast<GLsizei>(timeMarks_.size()), timeMarks_.data());
    timeMarks_.clear();
}

void GraphicsDevice::EndFrame() {
    // Only colour is shown or read; a held-back depth clear waits for a draw that needs it.
    RunPendingClear(windowClear_, 0, GL_COLOR_BUFFER_BIT);
    // Targets whose render texture is gone or could not be built are passed over; nobody can read
    // them.
    for (auto& [target, entry] : targets_)
        if (entry && !entry->failed && !entry->owner.expired())
            RunPendingClear(entry->pending, entry->fbo, GL_COLOR_BUFFER_BIT);
}

// Where a clear of this target may be held back; null target means the window. Creates nothing: a
// null result means the target has no usable framebuffer yet, and the caller has to clear at once.
GraphicsDevice::PendingClear* GraphicsDevice::PendingFor(const RenderTexture* target) {
    if (!target) return &windowClear_;
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second || it->second->failed || !it->second->fbo) return nullptr;
    return &it->second->pending;
}

// Runs those held-back clears that are also in `which` and keeps the rest. With colour and depth
// pending and only colour asked for, colour is cleared now and the depth bit stays for a later
// draw.
void GraphicsDevice::RunPendingClear(PendingClear& pending, unsigned fbo, unsigned which) {
    const unsigned bits = pending.bits & which;
    if (!bits) return;
    GLint previous = 0;
    // The draw binding is restored at the end, so this can be called in the middle of setting up a
    // draw to another target.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    if (static_cast<unsigned>(previous) != fbo) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // The scissor also limits glClear, but a held-back clear stands for the whole target, so the
    // clip is lifted for it and put back after.
    if (clipped_) glDisable(GL_SCISSOR_TEST);
    if (bits & GL_COLOR_BUFFER_BIT) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(pending.color.r, pending.color.g, pending.color.b, pending.color.a);
    }
    if (bits & GL_DEPTH_BUFFER_BIT) PrepareDepthClear();
    glClear(WithStencil(bits));
    pending.bits &= ~bits;
    if (clipped_) glEnable(GL_SCISSOR_TEST);
    if (static_cast<unsigned>(previous) != fbo) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Drops the GL objects of meshes, textures and targets that no longer exist. Entries hold only
// weak references, so without this call they would pile up until the device is destroyed.
void GraphicsDevice::Sweep() {
    std::erase_if(meshes_, [](auto& e) { return e.second->owner.expired(); });
    std::erase_if(textures_, [](auto& e) { return e.second->owner.expired(); });
    std::erase_if(targets_, [](auto& e) { return e.second->owner.expired(); });
    shaders_.Sweep();
}

// Returns the mesh's GL copy, uploading everything again when the mesh's version has moved on. The
// buffers and vertex array are kept across uploads; only their contents and layout change.
GraphicsDevice::MeshEntry* GraphicsDevice::MeshObject(const std::shared_ptr<Mesh>& mesh) {
    auto& slot = meshes_[mesh.get()];
    // A new mesh can be allocated at the address of a destroyed one. The weak owner tells them
    // apart, where the key alone would return the old mesh's buffers.
    if (slot && slot->owner.lock() != mesh) slot.reset();
    if (slot && slot->version == mesh->version()) return slot.get();
    if (!slot) {
        slot = std::make_unique<MeshEntry>();
        slot->owner = mesh;
        glCreateVertexArrays(1, &slot->vao);
        glCreateBuffers(1, &slot->vbo);
        glCreateBuffers(1, &slot->ebo);
        // The index buffer is part of the vertex array's state, so DrawMesh only has to bind the
        // vertex array.
        glVertexArrayElementBuffer(slot->vao, slot->ebo);
    }
    MeshEntry& e = *slot;
    e.version = mesh->version();
    const size_t n = static_cast<size_t>(mesh->vertexCount());
    struct Stream {
        GLuint location;
        int components;
        const void* data;
        size_t bytes;
    };
    std::vector<Stream> streams;
    // Takes a stream only if it has exactly one element per vertex. Otherwise the attribute is
    // switched off and the shader reads the constant set in the constructor, such as white for a
    // missing colour. Switching off matters on a re-upload, when the mesh may have lost a stream
    // it had before.
    auto add = [&](GLuint loc, int comps, const auto& v) {
        if (!v.empty() && v.size() == n) streams.push_back({loc, comps, v.data(), v.size() * sizeof(v[0])});
        else glDisableVertexArrayAttrib(e.vao, loc);
    };
    add(kPosition, 3, mesh->vertices());
    add(kNormal, 3, mesh->normals());
    add(kTangent, 4, mesh->tangents());
    add(kColor, 4, mesh->colors());
    for (int c = 0; c < 3; ++c) add(static_cast<GLuint>(kUV0 + c), 2, mesh->GetUVs(c));
    // Streams are laid end to end, not interleaved. For 100 vertices with positions and one UV
    // set, positions fill bytes 0 to 1199 and the UVs the next 800, 2000 in all.
    size_t total = 0;
    for (auto& s : streams) total += s.bytes;
    // Allocates the whole store first and fills it piece by piece. The minimum of 4 bytes keeps a
    // mesh without streams from asking for an empty store.
    glNamedBufferData(e.vbo, static_cast<GLsizeiptr>(std::max<size_t>(total, 4)), nullptr,
                      mesh->isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    size_t offset = 0;
    for (auto& s : streams) {
        glNamedBufferSubData(e.vbo, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(s.bytes), s.data);
        // Each stream has a binding slot of its own, numbered like its location, and the slot
        // carries the stream's byte offset; the attribute's own offset is therefore 0. The stride
        // assumes tightly packed floats.
        glVertexArrayVertexBuffer(e.vao, s.location, e.vbo, static_cast<GLintptr>(offset),
                                  static_cast<GLsizei>(s.components * sizeof(float)));
        glVertexArrayAttribFormat(e.vao, s.location, s.components, GL_FLOAT, GL_FALSE, 0);
        glVertexArrayAttribBinding(e.vao, s.location, s.location);
        glEnableVertexArrayAttrib(e.vao, s.location);
        offset += s.bytes;
    }
    std::vector<uint32_t> indices;
    e.subs.assign(static_cast<size_t>(mesh->subMeshCount()), {});
    for (int i = 0; i < mesh->subMeshCount(); ++i) {
        const std::vector<int>& list = mesh->GetIndices(i);
        MeshEntry::Sub& sub = e.subs[static_cast<size_t>(i)];
        // If 36 indices of earlier sub-meshes are already in the list, this one starts at byte
        // 144.
        sub.offset = indices.size() * sizeof(uint32_t);
        sub.count = static_cast<GLsizei>(list.size());
        sub.mode = Mode(mesh->GetTopology(i));
        for (int index : list) {
            // Such an index would make the GPU fetch beyond the vertex buffer, so the whole
            // sub-mesh is marked. It is checked here, once per upload, rather than on each draw.
            if (index < 0 || static_cast<size_t>(index) >= n) sub.bad = true;
            indices.push_back(static_cast<uint32_t>(index));
        }
        if (sub.bad)
            Debug::LogError("GraphicsDevice.DrawMesh: mesh '" + mesh->name() + "' sub-mesh " + std::to_string(i) +
                            " has indices outside its " + std::to_string(n) + " vertices; not drawn");
    }
    glNamedBufferData(e.ebo, static_cast<GLsizeiptr>(std::max<size_t>(indices.size() * 4, 4)),
                      indices.empty() ? nullptr : indices.data(), GL_STATIC_DRAW);
    return slot.get();
}

// Returns the GL texture to sample from, or 0 if there is none; BindValues takes 0 as a reason not
// to draw. Render textures give their colour attachment, Texture2D objects are uploaded when their
// version changes.
unsigned GraphicsDevice::TextureObject(const std::shared_ptr<Texture>& texture) {
    if (!texture) return 0;
    if (auto rt = std::dynamic_pointer_cast<RenderTexture>(texture)) {
        TargetEntry* t = TargetObject(rt);
        if (!t) return 0;
        // The shader is about to read the colour, so a clear still held back has to reach it
        // first. The depth clear can go on waiting, as the depth is not sampled.
        RunPendingClear(t->pending, t->fbo, GL_COLOR_BUFFER_BIT);
        return t->color;
    }
    auto tex = std::dynamic_pointer_cast<Texture2D>(texture);
    if (!tex) return 0;
    auto& slot = textures_[texture.get()];
    if (slot && slot->owner.lock() != texture) slot.reset();
    if (!slot) {
        slot = std::make_unique<TextureEntry>();
        slot->owner = texture;
    }
    TextureEntry& e = *slot;
    // The version is noted before the upload is tried, so a texture that fails logs once and is
    // tried again only after its version changes.
    if (e.version != tex->version()) {
        e.version = tex->version();
        e.failed = false;
        // Storage made by glTextureStorage2D cannot change size or format, so new contents get a
        // new texture object.
        if (e.id) glDeleteTextures(1, &e.id);
        e.id = 0;
        glCreateTextures(GL_TEXTURE_2D, 1, &e.id);
        const TextureFormat f = tex->format();
        const int w = tex->width(), h = tex->height(), levels = std::max(1, tex->mipmapCount());
        const auto& raw = tex->GetRawTextureData();
        GLenum internal = GL_RGBA8, format = GL_RGBA, type = GL_UNSIGNED_BYTE;
        GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        bool compressed = false, convert = false;
        switch (f) {
        case TextureFormat::RGBA32: break;
        // The bytes A, R, G, B are uploaded as if they were R, G, B, A, so red sits in the green
        // channel, and so on; the swizzle puts them right when sampled, without touching the data.
        case TextureFormat::ARGB32:
            swizzle[0] = GL_GREEN, swizzle[1] = GL_BLUE, swizzle[2] = GL_ALPHA, swizzle[3] = GL_RED;
            break;
        case TextureFormat::BGRA32: format = GL_BGRA; break;
        case TextureFormat::RGB24: internal = GL_RGB8, format = GL_RGB; break;
        // Reads as white with the stored value as alpha, where a plain one-channel texture would
        // give red.
        case TextureFormat::Alpha8:
            internal = GL_R8, format = GL_RED, swizzle[0] = swizzle[1] = swizzle[2] = GL_ONE, swizzle[3] = GL_RED;
            break;
        // Green and blue read as 0 and alpha as 1.
        case TextureFormat::R8:
            internal = GL_R8, format = GL_RED, swizzle[1] = swizzle[2] = GL_ZERO, swizzle[3] = GL_ONE;
            break;
        case TextureFormat::RGBAHalf: internal = GL_RGBA16F, type = GL_HALF_FLOAT; break;
        case TextureFormat::RGBAFloat: internal = GL_RGBA32F, type = GL_FLOAT; break;
        case TextureFormat::DXT1: internal = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, compressed = true; break;
        case TextureFormat::DXT5: internal = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, compressed = true; break;
        // ETC2 decoders read ETC1 blocks unchanged, and ETC2 is core GL.
        case TextureFormat::ETC_RGB4:
        case TextureFormat::ETC2_RGB: internal = GL_COMPRESSED_RGB8_ETC2, compressed = true; break;
        default:
            // A compressed format without a case above cannot be handed to GL. Uncompressed ones
            // take the slower way below, turned into RGBA bytes level by level.
            if (Texture2D::IsCompressed(f)) {
                Debug::LogError("GraphicsDevice.Upload: texture '" + tex->name +
                                "' has unsupported compressed format " + std::to_string(static_cast<int>(f)) +
                                "; objects using it are not drawn");
                e.failed = true;
                return 0;
            }
            convert = true;
        }
        // ETC2 is exempt because it is core GL; the DXT formats exist only with this extension.
        if (compressed && internal != GL_COMPRESSED_RGB8_ETC2 &&
            !epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc")) {
            Debug::LogError("GraphicsDevice.Upload: DXT textures are not supported by this driver");
            e.failed = true;
            return 0;
        }
        glTextureStorage2D(e.id, levels, internal, w, h);
        glTextureParameteriv(e.id, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        // Rows in the texture data have no padding. By default GL expects each to start on a
        // multiple of 4: an RGB24 row of 3 pixels has 9 bytes, and GL would look for the next at
        // byte 12.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        size_t offset = 0;
        for (int level = 0; level < levels; ++level) {
            // A side never goes below 1: a 64x16 texture has a level 5 of 2x1, since 16 >> 5 is 0.
            int lw = std::max(1, w >> level), lh = std::max(1, h >> level);
            if (convert) {
                std::vector<Color32> px = tex->GetPixels32(level);
                if (px.size() == static_cast<size_t>(lw) * lh)
                    glTextureSubImage2D(e.id, level, 0, 0, lw, lh, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
                continue;
            }
            size_t size = Texture2D::LevelSize(f, lw, lh);
            // Data shorter than the levels declared ends the upload here, before GL could read
            // past its end.
            if (offset + size > raw.size()) break;
            if (compressed)
                glCompressedTextureSubImage2D(e.id, level, 0, 0, lw, lh, internal, static_cast<GLsizei>(size),
                                              raw.data() + offset);
            else glTextureSubImage2D(e.id, level, 0, 0, lw, lh, format, type, raw.data() + offset);
            offset += size;
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        e.levels = levels;
        // The new object has GL's default sampling settings, so those below must be applied even
        // if they have not changed.
        e.sampled = false;
    }
    if (e.failed) return 0;
    if (!e.sampled || e.filter != tex->filterMode || e.wrapU != tex->wrapModeU || e.wrapV != tex->wrapModeV ||
        e.firstLevelOnly != tex->firstLevelOnly) {
        e.sampled = true;
        e.filter = tex->filterMode;
        e.wrapU = tex->wrapModeU;
        e.wrapV = tex->wrapModeV;
        e.firstLevelOnly = tex->firstLevelOnly;
        // With a single level, or when only the first may be used, the filters without mipmaps are
        // chosen and GL_TEXTURE_MAX_LEVEL is 0. A full 64x64 chain has 7 levels and a maximum of
        // 6.
        bool mips = e.levels > 1 && !e.firstLevelOnly;
        GLint minF = e.filter == FilterMode::Point      ? (mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                     : e.filter == FilterMode::Bilinear ? (mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR)
                                                        : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTextureParameteri(e.id, GL_TEXTURE_MIN_FILTER, minF);
        glTextureParameteri(e.id, GL_TEXTURE_MAG_FILTER, e.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
        glTextureParameteri(e.id, GL_TEXTURE_WRAP_S, Wrap(e.wrapU));
        glTextureParameteri(e.id, GL_TEXTURE_WRAP_T, Wrap(e.wrapV));
        glTextureParameteri(e.id, GL_TEXTURE_MAX_LEVEL, mips ? e.levels - 1 : 0);
        static const bool anisotropic = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                                        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
        if (anisotropic)
            glTextureParameterf(e.id, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                                mips ? static_cast<float>(std::clamp(tex->anisoLevel, 1, 16)) : 1.0f);
    }
    return e.id;
}

// Returns the render texture's framebuffer, building it on first use and again when its size,
// depth bits or format change; a rebuild loses the old contents. Null means it could not be built.
GraphicsDevice::TargetEntry* GraphicsDevice::TargetObject(const std::shared_ptr<RenderTexture>& rt) {
    auto& slot = targets_[rt.get()];
    if (slot && slot->owner.lock() != rt) slot.reset();
    if (!slot) {
        slot = std::make_unique<TargetEntry>();
        slot->owner = rt;
    }
    TargetEntry& e = *slot;
    // A failed target keeps its recorded description, so until that changes it returns null here
    // without another attempt or log line.
    if (e.width == rt->width() && e.height == rt->height() && e.depthBits == rt->depth() && e.format == rt->format())
        return e.failed ? nullptr : &e;
    e.Free();
    e.width = rt->width();
    e.height = rt->height();
    e.depthBits = rt->depth();
    e.format = rt->format();
    e.failed = false;
    if (e.width <= 0 || e.height <= 0) {
        Debug::LogError("GraphicsDevice.CreateTarget: render texture '" + rt->name + "' has no size");
        e.failed = true;
        return nullptr;
    }
    GLenum internal = GL_RGBA8;
    switch (e.format) {
    case RenderTextureFormat::ARGBHalf:
    case RenderTextureFormat::DefaultHDR: internal = GL_RGBA16F; break;
    case RenderTextureFormat::ARGBFloat: internal = GL_RGBA32F; break;
    case RenderTextureFormat::RGFloat: internal = GL_RG32F; break;
    case RenderTextureFormat::RGHalf: internal = GL_RG16F; break;
    case RenderTextureFormat::RFloat: internal = GL_R32F; break;
    case RenderTextureFormat::RHalf: internal = GL_R16F; break;
    case RenderTextureFormat::R8: internal = GL_R8; break;
    case RenderTextureFormat::RGB565: internal = GL_RGB565; break;
    case RenderTextureFormat::ARGB4444: internal = GL_RGBA4; break;
    default: break;
    }
    glCreateFramebuffers(1, &e.fbo);
    // A depth-only target gets no colour texture, and its draw buffer is set to none. Its colour
    // name stays 0, so TextureObject reports nothing to sample.
    if (e.format != RenderTextureFormat::Depth) {
        glCreateTextures(GL_TEXTURE_2D, 1, &e.color);
        glTextureStorage2D(e.color, 1, internal, e.width, e.height);
        GLint minF = rt->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTextureParameteri(e.color, GL_TEXTURE_MIN_FILTER, minF);
        glTextureParameteri(e.color, GL_TEXTURE_MAG_FILTER, minF);
        glTextureParameteri(e.color, GL_TEXTURE_WRAP_S, Wrap(rt->wrapModeU));
        glTextureParameteri(e.color, GL_TEXTURE_WRAP_T, Wrap(rt->wrapModeV));
        glNamedFramebufferTexture(e.fbo, GL_COLOR_ATTACHMENT0, e.color, 0);
    } else {
        glNamedFramebufferDrawBuffer(e.fbo, GL_NONE);
    }
    // A Depth format gets a depth buffer even with 0 depth bits, and then the 24-bit one, as do
    // sizes from 17 to 31; 1 to 16 bits give the 16-bit buffer.
    if (e.depthBits > 0 || e.format == RenderTextureFormat::Depth) {
        // 32 bits are a float depth (no stencil): the observer camera spans 0.03 to 2^25.
        const bool small = e.depthBits <= 16 && e.depthBits > 0, wide = e.depthBits >= 32;
        glCreateRenderbuffers(1, &e.depth);
        glNamedRenderbufferStorage(e.depth,
                                   small  ? GL_DEPTH_COMPONENT16
                                   : wide ? GL_DEPTH_COMPONENT32F
                                          : GL_DEPTH24_STENCIL8,
                                   e.width, e.height);
        // The attachment point has to match the storage: only the packed 24-bit format has a
        // stencil part to attach.
        glNamedFramebufferRenderbuffer(e.fbo, small || wide ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT,
                                       GL_RENDERBUFFER, e.depth);
    }
    if (glCheckNamedFramebufferStatus(e.fbo, GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("GraphicsDevice.CreateTarget: render texture '" + rt->name + "' format " +
                        std::to_string(static_cast<int>(e.format)) + " is not renderable here");
        // Frees the half-built objects but not the recorded size and format, which stops the next
        // call from trying the same thing again.
        e.Free();
        e.failed = true;
        return nullptr;
    }
    if (!rt->IsCreated()) rt->Create();
    return &e;
}

// Binds the target only if it is not the bound one already, so a viewport or clip set since then
// survives. After a Blit boundValid_ is false and the target is bound afresh, which resets both.
void GraphicsDevice::BindForImmediate(const std::shared_ptr<RenderTexture>& target) {
    const RenderTexture* t = target ? target.get() : screenTarget().get();
    if (boundValid_ && bound_ == t) {
        if (target) target->MarkChanged();
        return;
    }
    SetRenderTarget(target);
}

// Position and size are rounded separately to the nearest pixel; the origin is the target's lower
// left corner.
void GraphicsDevice::SetViewport(const Rect& r) {
    glViewport(static_cast<GLint>(std::lround(r.x)), static_cast<GLint>(std::lround(r.y)),
               static_cast<GLsizei>(std::lround(r.width)), static_cast<GLsizei>(std::lround(r.height)));
}

// Null means the screen target, or the window itself when there is none. Binding resets the
// viewport to the full target and removes the clip, so SetViewport and SetClipRect must come after
// it.
void GraphicsDevice::SetRenderTarget(const std::shared_ptr<RenderTexture>& target) {
    const std::shared_ptr<RenderTexture>& t = target ? target : screenTarget();
    // Kept as a plain pointer, used for comparing and as a key into targets_; it does not keep the
    // target alive.
    bound_ = t.get();
    boundValid_ = true;
    if (t) {
        TargetEntry* e = TargetObject(t);
        glBindFramebuffer(GL_FRAMEBUFFER, e ? e->fbo : 0);
        targetWidth_ = t->width();
        targetHeight_ = t->height();
        t->MarkChanged();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        targetWidth_ = Screen::width();
        targetHeight_ = Screen::height();
    }
    glViewport(0, 0, targetWidth_, targetHeight_);
    glDisable(GL_SCISSOR_TEST);
    clipped_ = false;
}

void GraphicsDevice::Clear(bool depth, bool color, Color bg) {
    const GLbitfield bits = (color ? GL_COLOR_BUFFER_BIT : 0u) | (depth ? GL_DEPTH_BUFFER_BIT : 0u);
    if (!bits) return;
    // Only a clear of the whole target waits; the window's size is not known exactly under a clip.
    const bool whole = !clipped_ || (bound_ && clipX_ <= 0 && clipY_ <= 0 && clipX_ + clipWidth_ >= targetWidth_ &&
                                     clipY_ + clipHeight_ >= targetHeight_);
    PendingClear* pending = PendingFor(bound_);
    // Repeated whole clears merge into one: a colour clear followed by a depth clear ends in a
    // single glClear. While boundValid_ is false the binding is not known for sure, so the clear
    // runs at once.
    if (pending && whole && boundValid_) {
        pending->bits |= bits;
        // A later depth-only clear must not change the colour already waiting.
        if (color) pending->color = bg;
        return;
    }
    // The clear runs on the framebuffer GL has bound, with the scissor left on so that it stays
    // inside the clip.
    GLint fbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
    // An earlier whole clear comes first; this one may cover less.
    if (pending) RunPendingClear(*pending, static_cast<unsigned>(fbo));
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(bg.r, bg.g, bg.b, bg.a);
    }
    if (depth) PrepareDepthClear();
    glClear(WithStencil(bits));
}

// Run before each pass is drawn, so that the draw lands on top of the clear. Only the colour is
// cleared when the pass has no use for the depth.
void GraphicsDevice::RunPendingClearFor(const GLPassState& s) {
    PendingClear* pending = PendingFor(bound_);
    if (!pending || !pending->bits) return;
    // A draw that neither tests nor writes depth need not wait for a depth clear. One
    // testing "less or equal" must: a fragment a rounding puts past the far plane fails
    // against the cleared depth, and drawn with the test off it would show.
    const bool depthWaits = (pending->bits & GL_DEPTH_BUFFER_BIT) && !s.zWrite && s.zTest == GL_ALWAYS;
    GLint fbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
    RunPendingClear(*pending, static_cast<unsigned>(fbo), depthWaits ? GL_COLOR_BUFFER_BIT : ~0u);
}

// Sets blending, depth and culling outright for each pass, so nothing carries over from the pass
// before. The blend factors are left alone while blending is off, as they have no effect then.
void GraphicsDevice::ApplyState(const GLPassState& s) {
    if (s.blend) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(s.srcColor, s.dstColor, s.srcAlpha, s.dstAlpha);
    } else {
        glDisable(GL_BLEND);
    }
    // A test that always passes and writes nothing is the same as none; with the
    // test off a software rasteriser neither reads nor interpolates depth.
    if (s.zTest == GL_ALWAYS && !s.zWrite) {
        glDisable(GL_DEPTH_TEST);
    } else {
        // GL writes no depth while the test is disabled, so a pass that writes depth keeps it
        // enabled even if its test always passes.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(s.zTest);
    }
    glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == 2 ? GL_FRONT : GL_BACK);
    }
}

// The texture a sampler gets when nothing has been set for it, chosen by the name in the shader's
// property. Names without a case here give white.
std::shared_ptr<Texture> GraphicsDevice::DefaultTexture(const std::string& name) {
    if (name == "black") return Texture2D::blackTexture();
    // Made on first use and kept in the slot; 16 colours fill the 4x4 pixels.
    auto make = [](std::shared_ptr<Texture2D>& slot, Color c) {
        if (!slot) {
            slot = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
            slot->SetPixels(std::vector<Color>(16, c));
            slot->Apply(false);
        }
        return slot;
    };
    if (name == "gray" || name == "grey") return make(gray_, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // As a normal map, a channel c stands for 2c - 1, so this colour is about (0, 0, 1): a surface
    // without bumps.
    if (name == "bump") return make(bump_, Color(0.5f, 0.5f, 1.0f, 1.0f));
    return Texture2D::whiteTexture();
}

// Feeds the program's active uniforms; the program must already be in use, because glUniform calls
// act on the current one. A value is looked for in the block, then the material, then the globals,
// and the first found wins. Returns false if a texture cannot be had, and the pass is then not
// drawn.
bool GraphicsDevice::BindValues(const GLProgram& program, const Material& material, const MaterialPropertyBlock* block,
                                const Matrix4x4& model, const Matrix4x4& view, const Matrix4x4& projection) {
    const Shader* shader = material.shader().get();
    const MaterialPropertyBlock& own = material.values();
    for (const GLProgram::Uniform& u : program.uniforms) {
        const GLint loc = u.location;
        switch (u.role) {
        case GLProgram::Role::Model: glUniformMatrix4fv(loc, 1, GL_FALSE, model.data()); continue;
        case GLProgram::Role::View: glUniformMatrix4fv(loc, 1, GL_FALSE, view.data()); continue;
        case GLProgram::Role::Projection: glUniformMatrix4fv(loc, 1, GL_FALSE, projection.data()); continue;
        case GLProgram::Role::MVP: {
            // Applied from right to left: model, then view, then projection.
            Matrix4x4 mvp = projection * view * model;
            glUniformMatrix4fv(loc, 1, GL_FALSE, mvp.data());
            continue;
        }
        case GLProgram::Role::Value: break;
        }
        const int id = u.id;
        if (u.type == GL_SAMPLER_2D) {
            std::shared_ptr<Texture> tex;
            // The outer optional tells "not set here" from "set to null". A null texture set in
            // the block ends the search, so the material's own texture is not used; the default
            // one is.
            std::optional<std::shared_ptr<Texture>> found;
            if (block) found = block->FindTexture(id);
            if (!found) found = own.FindTexture(id);
            if (!found) found = globals_.FindTexture(id);
            if (found) tex = *found;
            if (!tex) {
                const Shader::Property* p = shader ? shader->FindProperty(u.name) : nullptr;
                tex = DefaultTexture(p ? p->defaultTexture : std::string());
            }
            GLuint object = TextureObject(tex);
            if (!object) return false; // logged when the upload failed
            tex->MarkSampled();
            glBindTextureUnit(static_cast<GLuint>(u.unit), object);
            continue;
        }
        switch (u.type) {
        case GL_FLOAT:
        case GL_INT: {
            std::optional<float> v;
            if (block) v = block->FindFloat(id);
            if (!v) v = own.FindFloat(id);
            if (!v) v = globals_.FindFloat(id);
            float value = v ? *v : material.GetFloat(id);
            // Values are kept as floats, so an int uniform gets the whole part: 2.9 becomes 2.
            if (u.type == GL_INT) glUniform1i(loc, static_cast<int>(value));
            else glUniform1f(loc, value);
            break;
        }
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4: {
            std::optional<Vector4> v;
            // Tiling goes in x and y, offset in z and w: scale (2, 2) with offset (0.5, 0) gives
            // (2, 2, 0.5, 0). It belongs to the material's texture, so the globals are not asked.
            if (!u.st.empty()) {
                if (block) v = block->FindTextureScaleAndOffset(u.stId);
                if (!v) {
                    Vector2 s = material.GetTextureScale(u.st), o = material.GetTextureOffset(u.st);
                    v = Vector4(s.x, s.y, o.x, o.y);
                }
            } else {
                if (block) v = block->FindVector(id);
                if (!v) v = own.FindVector(id);
                if (!v) v = globals_.FindVector(id);
                // With this last fallback v holds a value on either path, which the lines below
                // rely on.
                if (!v) v = material.GetVector(id);
            }
            if (u.type == GL_FLOAT_VEC4) glUniform4f(loc, v->x, v->y, v->z, v->w);
            else if (u.type == GL_FLOAT_VEC3) glUniform3f(loc, v->x, v->y, v->z);
            else glUniform2f(loc, v->x, v->y);
            break;
        }
        case GL_FLOAT_MAT4: {
            std::optional<Matrix4x4> m;
            if (block) m = block->FindMatrix(id);
            if (!m) m = own.FindMatrix(id);
            if (!m) m = globals_.FindMatrix(id);
            Matrix4x4 value = m ? *m : material.GetMatrix(id);
            glUniformMatrix4fv(loc, 1, GL_FALSE, value.data());
            break;
        }
        default: break;
        }
    }
    return true;
}

// Draws one sub-mesh with one pass, or with each pass in turn when `pass` is negative. An invalid
// sub-mesh, a missing shader or an empty mesh draws nothing and logs nothing here.
void GraphicsDevice::DrawMesh(const std::shared_ptr<Mesh>& mesh, int subMesh, const Material& material, int pass,
                              const Matrix4x4& model, const Matrix4x4& view, const Matrix4x4& projection,
                              const MaterialPropertyBlock* block) {
    if (!mesh || !material.shader() || subMesh < 0 || subMesh >= mesh->subMeshCount()) return;
    MeshEntry* e = MeshObject(mesh);
    const MeshEntry::Sub& sub = e->subs[static_cast<size_t>(subMesh)];
    if (sub.bad || sub.count == 0 || mesh->vertexCount() == 0) return;
    // Between BeginCamera and EndCamera the snapshot taken at the start is used; outside, the
    // globals may change between any two draws and are read each time.
    if (!inCamera_) {
        globals_ = Shader::globals();
        auto k = Shader::enabledGlobalKeywords();
        globalKeywords_ = {k.begin(), k.end()};
    }
    // Most materials enable no keywords of their own; they use the global set as it is.
    std::set<std::string> merged;
    const std::set<std::string>* keywords = &globalKeywords_;
    if (!material.shaderKeywords().empty()) {
        // `merged` is declared outside this block because `keywords` points to it throughout the
        // pass loop.
        merged = globalKeywords_;
        merged.insert(material.shaderKeywords().begin(), material.shaderKeywords().end());
        keywords = &merged;
    }
    const Shader& shader = *material.shader();
    // A mirroring model matrix turns the winding round.
    GLenum front = model.determinant() < 0.0f ? GL_CCW : GL_CW;
    if (front != frontFace_) glFrontFace(frontFace_ = front);
    // With 3 passes, -1 runs 0 to 2, while 3 or more runs none, as the loop also stops at
    // passCount.
    int first = pass < 0 ? 0 : pass, last = pass < 0 ? shader.passCount() - 1 : pass;
    for (int p = first; p <= last && p < shader.passCount(); ++p) {
        const GLProgram* program = shaders_.Program(material.shader(), p, *keywords);
        // A pass without a working program is left out; the others still draw.
        if (!program) continue;
        const GLPassState& state = shaders_.CachedPassState(material.shader(), p);
        // The clear has to come before ApplyState: it opens the depth and stencil masks, and
        // ApplyState then sets the depth mask this pass wants.
        RunPendingClearFor(state);
        ApplyState(state);
        glUseProgram(program->id);
        // A texture that cannot be uploaded leaves the object undrawn.
        if (!BindValues(*program, material, block, model, view, projection)) continue;
        glBindVertexArray(e->vao);
        // The mesh may ask for fewer indices than were uploaded; the minimum keeps the draw inside
        // this sub-mesh's part of the buffer.
        const GLsizei count = std::min<GLsizei>(sub.count, mesh->drawnIndexCount(subMesh));
        if (count <= 0) continue;
        glDrawElements(sub.mode, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(sub.offset));
        // Counts only draws really issued. Blit compares the count before and after to learn
        // whether anything was drawn.
        ++draws_;
    }
}

// Copies colour straight from framebuffer to framebuffer. False means nothing was copied and the
// caller must draw instead, as with a source that is no render texture, a differing size or a blit
// limited to part of the target.
bool GraphicsDevice::CopyTarget(const std::shared_ptr<Texture>& src, const std::shared_ptr<RenderTexture>& dst) {
    auto from = std::dynamic_pointer_cast<RenderTexture>(src);
    const std::shared_ptr<RenderTexture>& to = dst ? dst : screenTarget();
    if (!from || from == to || BlitRectFor(dst)) return false;
    TargetEntry* a = TargetObject(from);
    if (!a || !a->color) return false;
    // The window's own frame buffer takes a copy of its size in any colour format.
    TargetEntry* b = to ? TargetObject(to) : nullptr;
    // Between two render textures the formats must be equal, and both need a colour attachment.
    if (to && (!b || !b->color || a->format != b->format)) return false;
    const int width = b ? b->width : Screen::width(), height = b ? b->height : Screen::height();
    if (a->width != width || a->height != height) return false;
    // The source's held-back colour clear is part of its contents, so it runs before they are
    // copied.
    RunPendingClear(a->pending, a->fbo, GL_COLOR_BUFFER_BIT);
    // The copy writes every colour pixel; a held-back depth clear still waits.
    (b ? b->pending : windowClear_).bits &= ~static_cast<unsigned>(GL_COLOR_BUFFER_BIT);
    // The scissor would cut the copy to the clip rectangle. The clip stays off afterwards, as it
    // does after SetRenderTarget.
    if (clipped_) {
        glDisable(GL_SCISSOR_TEST);
        clipped_ = false;
    }
    glBlitNamedFramebuffer(a->fbo, b ? b->fbo : 0, 0, 0, a->width, a->height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
    if (to) to->MarkChanged();
    return true;
}

// Draws `src` over `dst` with the given material, or copies it unchanged when there is none. The
// framebuffer bound before is bound again at the end, but not its viewport or clip.
void GraphicsDevice::Blit(const std::shared_ptr<Texture>& src, const std::shared_ptr<RenderTexture>& dst,
                          const Material* material, int pass) {
    const bool plainCopy = !material;
    // A plain copy between render textures of one size and format needs no drawing.
    if (plainCopy && CopyTarget(src, dst)) return;
    if (!material) material = blitCopy_.get();
    if (!material) {
        Debug::LogError("GraphicsDevice.Blit: no material and no Hidden/BlitCopy shader");
        return;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    const RenderTexture* previousBound = bound_;
    SetRenderTarget(dst);
    const std::optional<Rect> rect = BlitRectFor(dst);
    if (rect) SetViewport(*rect);
    // A plain copy over the whole target writes every colour pixel, so a colour
    // clear still held back for it is skipped (a depth clear still waits).
    PendingClear* pending = plainCopy && !rect ? PendingFor(bound_) : nullptr;
    // The held-back colour bit is remembered while it is taken out, so that it can be put back if
    // the draw does not happen.
    const unsigned skipped = pending ? pending->bits & GL_COLOR_BUFFER_BIT : 0u;
    if (pending) pending->bits &= ~skipped;
    const int drawn = draws_;
    MaterialPropertyBlock block;
    // The block is searched before the material, so `src` takes the place of any _MainTex the
    // material has.
    block.SetTexture(Shader::PropertyToID("_MainTex"), src);
    // Maps the unit quad onto the whole viewport, and so onto the blit rectangle when one is set.
    Matrix4x4 ortho = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
    DrawMesh(blitQuad_, 0, *material, pass, Matrix4x4::identity(), Matrix4x4::identity(), ortho, &block);
    // Nothing drawn (a texture that would not upload): the clear still stands.
    if (skipped && draws_ == drawn) pending->bits |= skipped;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // The viewport is the blit's now; the next draw binds its target afresh.
    bound_ = previousBound;
    // Makes BindForImmediate call SetRenderTarget even for the same target, which restores the
    // viewport.
    boundValid_ = false;
}

// Returns the rectangle as RGBA bytes, bottom row first, with x and y counted from the lower left
// corner. The result is empty if the target cannot be built or the rectangle does not fit. It
// waits for the GPU to finish drawing.
std::vector<Color32> GraphicsDevice::ReadPixels(const std::shared_ptr<RenderTexture>& target, int x, int y, int w,
                                                int h) {
    const std::shared_ptr<RenderTexture>& t = target ? target : screenTarget();
    GLuint fbo = 0;
    int tw = Screen::width(), th = Screen::height();
    if (t) {
        TargetEntry* e = TargetObject(t);
        if (!e) return {};
        fbo = e->fbo;
        RunPendingClear(e->pending, e->fbo, GL_COLOR_BUFFER_BIT);
        tw = t->width();
        th = t->height();
    }
    // The rectangle is refused, not trimmed: x 60 with width 10 on a target 64 wide ends at 70 and
    // gives nothing.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > tw || y + h > th) {
        Debug::LogError("GraphicsDevice.ReadPixels: rectangle outside the " + std::to_string(tw) + "x" +
                        std::to_string(th) + " target");
        return {};
    }
    std::vector<Color32> out(static_cast<size_t>(w) * h);
    // Only the read binding changes, so later draws still go to the target bound for drawing.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// Limits drawing and clearing to a rectangle counted from the lower left corner; an empty optional
// lifts the limit. The rounded numbers are kept so that Clear can tell whether the clip still
// covers the whole target.
void GraphicsDevice::SetClipRect(const std::optional<Rect>& r) {
    if (!r) {
        glDisable(GL_SCISSOR_TEST);
        clipped_ = false;
        return;
    }
    clipX_ = static_cast<int>(std::lround(r->x));
    clipY_ = static_cast<int>(std::lround(r->y));
    clipWidth_ = static_cast<int>(std::lround(r->width));
    clipHeight_ = static_cast<int>(std::lround(r->height));
    glScissor(clipX_, clipY_, clipWidth_, clipHeight_);
    glEnable(GL_SCISSOR_TEST);
    clipped_ = true;
}

// Takes the global values and keywords once for all of a camera's draws. Globals changed before
// EndCamera do not reach those draws.
void GraphicsDevice::BeginCamera() {
    globals_ = Shader::globals();
    auto k = Shader::enabledGlobalKeywords();
    globalKeywords_ = {k.begin(), k.end()};
    inCamera_ = true;
}

// From here on DrawMesh reads the globals afresh for each draw.
void GraphicsDevice::EndCamera() { inCamera_ = false; }

} // namespace Engine
