// The maker's addresses shown by the About window: the one place to change them.
#pragma once

inline constexpr const char* HomePageAddress = "http://www.example.com/mosaro/";
inline constexpr const char* ContactEmailAddress = "mosaro@example.com";
