// ScreenLife: lets a reply handler tell whether the screen that sent the request is still
// open. The screen holds one; a handler captures its watch() and asks isOpen() before it
// touches the screen. It ends with the screen, or earlier through end() when the screen closes
// while its node may still be kept alive by others.
#pragma once

#include <memory>

class ScreenLife {
public:
    using Watch = std::weak_ptr<bool>;

    ScreenLife() = default;
    ScreenLife(const ScreenLife&) = delete;
    ScreenLife& operator=(const ScreenLife&) = delete;
    ~ScreenLife() { end(); }

    Watch watch() const { return open; }
    static bool isOpen(const Watch& watch) {
        const std::shared_ptr<bool> screen = watch.lock();
        return screen && *screen;
    }
    bool isOpen() const { return *open; }
    void end() { *open = false; }

private:
    std::shared_ptr<bool> open = std::make_shared<bool>(true);
};
