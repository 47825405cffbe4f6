// A text the core may write without knowing the GUI: the progress window's counter labels.
#pragma once

#include <string>

class TCaption {
public:
    virtual void SetCaption(const std::string& Text) = 0;

protected:
    ~TCaption() = default;
};
