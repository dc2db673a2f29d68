#pragma once
#include "engine/base/Geometry.h"

namespace engine {

// One finger. Locations are in the design space (origin bottom-left); the
// view location is in window pixels (origin top-left), as the host delivers it.
class Touch {
public:
    Touch(int id, Vec2 viewLocation, Vec2 location)
        : id_(id), view_(viewLocation), location_(location), start_(location), previous_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    void moveTo(Vec2 viewLocation, Vec2 location) {
        previous_ = location_;
        view_ = viewLocation;
        location_ = location;
    }

private:
    int id_;
    Vec2 view_;
    Vec2 location_;
    Vec2 start_;
    Vec2 previous_;
};

}  // namespace engine
