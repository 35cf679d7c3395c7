// SPDX-License-Identifier: GPL-2.0-or-later
// A URL as the user may write it, "scheme://user:password@host/path": the credentials are
// taken out, so that they go to the server only as its sign-in asks for them, and nothing
// that shows or logs the address can show them.
#pragma once

#include <string>

struct WebAddress
{
    std::string scheme;   // lower case: "http", "rtsp"
    std::string bare;     // the URL without its credentials
    std::string user;     // percent-decoded
    std::string password; // percent-decoded

    static WebAddress parse(const std::string &url);
};
