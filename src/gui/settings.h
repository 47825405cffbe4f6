// The maker's addresses and the application's id: the one place to change them.
#pragma once

inline constexpr const char* HomePageAddress = "http://www.example.com/mosaro/";
inline constexpr const char* ContactEmailAddress = "mosaro@example.com";

// Reverse-DNS from the home page's domain. It names the desktop file, the AppStream component and
// the icon, and lets a desktop match the window to its menu entry; the build reads it from here.
inline constexpr const char* ApplicationId = "com.example.Mosaro";
