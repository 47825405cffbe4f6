// The version placeholder "$V$" in a caption and its replacement by the version text.
#pragma once

#include <string>

// Every "$V$" (the V in either case), left to right and without overlap, becomes Version; the
// inserted text is not searched again. UTF-8 safe: '$' and 'V' never occur inside a multi-byte
// sequence. Never throws: on any failure the text comes back unchanged.
std::string ReplaceVersion(std::string Text, std::string Version) noexcept;
