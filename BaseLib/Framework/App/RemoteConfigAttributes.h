#pragma once

namespace Vunel::BaseLib::Framework {

// The types of the user-attribute and app-attribute objects a fetch may send along. Empty: every
// caller passes none, and the service stand-in sends nothing with its request.
class UserAttributes {
public:
    virtual ~UserAttributes() = 0;

protected:
    UserAttributes() = default;
};
inline UserAttributes::~UserAttributes() = default;

class AppAttributes {
public:
    virtual ~AppAttributes() = 0;

protected:
    AppAttributes() = default;
};
inline AppAttributes::~AppAttributes() = default;

}  // namespace Vunel::BaseLib::Framework
