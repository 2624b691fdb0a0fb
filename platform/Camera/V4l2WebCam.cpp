/*
 * Finds video capture devices and streams their pictures through memory-mapped driver buffers.
 * Scan opens each candidate node and gives every capture device a distinct name; Devices and
 * PathOf both rerun it, so names and paths are matched by the same rule. Open agrees on a format,
 * maps and queues the buffers and then starts the stream. TakeFrame dequeues, copies and requeues
 * them, and Close takes everything down, also after an Open that failed halfway.
 */
#include "platform/Camera/V4l2WebCam.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/mman.h>

namespace Engine {
namespace {

// A signal can interrupt the call, which is no failure of the device, so it is repeated; callers
// see other errors, such as EAGAIN, in errno.
int Ioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = v4l2_ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

std::vector<std::string> CandidatePaths() {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator("/dev", ec)) {
        std::string n = e.path().filename().string();
        if (n.rfind("video", 0) == 0) out.push_back(e.path().string());
    }
    // Directory order is unspecified, and Scan numbers cameras of equal name in this order. The
    // order is by text: video10 comes before video2.
    std::sort(out.begin(), out.end());
    return out;
}

// The highest rate at one size, or 30 when the driver reports none.
double BestRate(int fd, uint32_t w, uint32_t h) {
    double best = 0;
    v4l2_frmivalenum iv{};
    iv.pixel_format = V4L2_PIX_FMT_RGB24;
    iv.width = w;
    iv.height = h;
    for (iv.index = 0; Ioctl(fd, VIDIOC_ENUM_FRAMEINTERVALS, &iv) == 0; ++iv.index) {
        // Intervals are seconds per frame, so the rate is the reciprocal: 1/30 gives 30. For a
        // range, the shortest interval is the fastest rate, and one entry describes the whole
        // range.
        const v4l2_fract& f = iv.type == V4L2_FRMIVAL_TYPE_DISCRETE ? iv.discrete : iv.stepwise.min;
        if (f.numerator > 0) best = std::max(best, double(f.denominator) / f.numerator);
        if (iv.type != V4L2_FRMIVAL_TYPE_DISCRETE) break;
    }
    return best > 0 ? best : 30;
}

struct Found {
    std::string path;
    WebCamDevice device;
};

std::vector<Found> Scan() {
    std::vector<Found> out;
    std::map<std::string, int> seen;
    for (const std::string& path : CandidatePaths()) {
        int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) continue;
        v4l2_capability cap{};
        // device_caps describes this node alone, capabilities the whole device. Without the
        // distinction, a camera's metadata node would pass for a second camera.
        bool capture =
            Ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0 &&
            ((cap.capabilities & V4L2_CAP_DEVICE_CAPS ? cap.device_caps : cap.capabilities) & V4L2_CAP_VIDEO_CAPTURE);
        if (capture) {
            Found f;
            f.path = path;
            std::string name(reinterpret_cast<const char*>(cap.card));
            // Two cameras of one model still need different names.
            int n = ++seen[name];
            // Three cameras reporting "Cam" become "Cam", "Cam #2" and "Cam #3".
            f.device.name = n == 1 ? name : name + " #" + std::to_string(n);
            std::vector<WebCamResolution> sizes;
            v4l2_frmsizeenum fs{};
            fs.pixel_format = V4L2_PIX_FMT_RGB24;
            for (fs.index = 0; Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &fs) == 0; ++fs.index) {
                if (fs.type == V4L2_FRMSIZE_TYPE_DISCRETE)
                    sizes.push_back({int(fs.discrete.width), int(fs.discrete.height),
                                     BestRate(fd, fs.discrete.width, fs.discrete.height)});
                else {
                    // A range of sizes comes as a single entry; its largest size stands for it.
                    sizes.push_back({int(fs.stepwise.max_width), int(fs.stepwise.max_height),
                                     BestRate(fd, fs.stepwise.max_width, fs.stepwise.max_height)});
                    break;
                }
            }
            // An empty list stays none, which means that the sizes could not be enumerated.
            if (!sizes.empty()) f.device.availableResolutions = std::move(sizes);
            out.push_back(std::move(f));
        }
        v4l2_close(fd);
    }
    return out;
}

} // namespace

std::vector<WebCamDevice> V4l2WebCam::Devices() {
    std::vector<WebCamDevice> out;
    for (auto& f : Scan()) out.push_back(std::move(f.device));
    return out;
}

// Scans afresh, so a "#2" suffix is counted among the cameras present now.
std::optional<std::string> V4l2WebCam::PathOf(const std::string& deviceName) {
    for (auto& f : Scan())
        if (f.device.name == deviceName) return f.path;
    return std::nullopt;
}

V4l2WebCam::V4l2WebCam(std::string path) : path_(std::move(path)) {}

V4l2WebCam::~V4l2WebCam() { Close(); }

// Width and height carry the request in and the granted size out. Any failure goes through fail,
// which leaves the object closed.
bool V4l2WebCam::Open(int& width, int& height, float fps, std::string& error) {
    Close();
    fd_ = v4l2_open(path_.c_str(), O_RDWR | O_NONBLOCK);
    auto fail = [&](const char* step) {
        // The text is built before Close, whose own calls may overwrite errno.
        error = std::string(step) + ": " + std::strerror(errno);
        Close();
        return false;
    };
    if (fd_ < 0) return fail("open");
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    fmt.fmt.pix.width = uint32_t(std::max(1, width));
    fmt.fmt.pix.height = uint32_t(std::max(1, height));
    fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    fmt.fmt.pix.field = V4L2_FIELD_ANY;
    // The driver may adjust the size and format instead of refusing them, so the values are read
    // back from fmt below.
    if (Ioctl(fd_, VIDIOC_S_FMT, &fmt) < 0) return fail("VIDIOC_S_FMT");
    if (fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
        // The call itself succeeded, so errno needs a value for fail to report.
        errno = EINVAL;
        return fail("RGB24");
    }
    width_ = width = int(fmt.fmt.pix.width);
    height_ = height = int(fmt.fmt.pix.height);
    // Rows may be padded at the end; the max also covers a driver that reports fewer bytes than a
    // row of pixels needs.
    stride_ = std::max<size_t>(fmt.fmt.pix.bytesperline, size_t(width_) * 3);
    if (fps > 0) {
        v4l2_streamparm parm{};
        parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // The interval is the reciprocal of the rate in thousandths: 29.97 fps becomes 1000/29970
        // s.
        parm.parm.capture.timeperframe = {1000, uint32_t(std::lround(fps * 1000))};
        Ioctl(fd_, VIDIOC_S_PARM, &parm); // a camera with one rate keeps it
    }
    v4l2_requestbuffers req{};
    req.count = 4;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(fd_, VIDIOC_REQBUFS, &req) < 0) return fail("VIDIOC_REQBUFS");
    // The driver writes the number it granted into count, which may differ from the four asked
    // for.
    for (uint32_t i = 0; i < req.count; ++i) {
        v4l2_buffer b{};
        b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        b.memory = V4L2_MEMORY_MMAP;
        b.index = i;
        if (Ioctl(fd_, VIDIOC_QUERYBUF, &b) < 0) return fail("VIDIOC_QUERYBUF");
        void* p = v4l2_mmap(nullptr, b.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, b.m.offset);
        if (p == MAP_FAILED) return fail("mmap");
        // Recorded before queueing, so that Close also unmaps this buffer if VIDIOC_QBUF fails.
        buffers_.push_back({p, b.length});
        if (Ioctl(fd_, VIDIOC_QBUF, &b) < 0) return fail("VIDIOC_QBUF");
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Ioctl(fd_, VIDIOC_STREAMON, &type) < 0) return fail("VIDIOC_STREAMON");
    return true;
}

// Stops the stream before its buffers are unmapped and closes the descriptor last. The -1 makes a
// second call do nothing.
void V4l2WebCam::Close() {
    if (fd_ >= 0) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Ioctl(fd_, VIDIOC_STREAMOFF, &type);
    }
    for (auto& b : buffers_) v4l2_munmap(b.start, b.length);
    buffers_.clear();
    if (fd_ >= 0) v4l2_close(fd_);
    fd_ = -1;
}

WebCamSource::Take V4l2WebCam::TakeFrame(std::vector<uint8_t>& rgb, std::string& error) {
    if (fd_ < 0) return Take::Nothing;
    Take result = Take::Nothing;
    // Drain the queue so the picture is the newest one.
    for (;;) {
        v4l2_buffer b{};
        b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        b.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(fd_, VIDIOC_DQBUF, &b) < 0) {
            // The descriptor is non-blocking, so EAGAIN means the queue is empty: the result tells
            // whether an earlier pass copied a picture.
            if (errno == EAGAIN) return result;
            error = std::string("VIDIOC_DQBUF: ") + std::strerror(errno);
            return Take::Lost;
        }
        // The last row may lack its padding: 640 x 480 with a stride of 2048 needs 479 * 2048 +
        // 1920 bytes. A shorter buffer is skipped but still requeued.
        if (b.index < buffers_.size() && b.bytesused >= stride_ * (height_ - 1) + size_t(width_) * 3) {
            rgb.resize(size_t(width_) * height_ * 3);
            const auto* src = static_cast<const uint8_t*>(buffers_[b.index].start);
            for (int y = 0; y < height_; ++y)
                std::memcpy(rgb.data() + size_t(y) * width_ * 3, src + y * stride_, size_t(width_) * 3);
            result = Take::NewFrame;
        }
        // Each dequeued buffer goes back, or the driver would run out of buffers to fill.
        if (Ioctl(fd_, VIDIOC_QBUF, &b) < 0) {
            error = std::string("VIDIOC_QBUF: ") + std::strerror(errno);
            return Take::Lost;
        }
    }
}

} // namespace Engine
