// The client of the control sockets of wpa_supplicant and hostapd. A connection is used by one
// thread at a time. Whatever fails sets errno.
#pragma once

#include <cstddef>

struct wpa_ctrl;

/// What a call returns, in place of -1, when the daemon did not answer in time.
inline constexpr int WPA_CTRL_TIMED_OUT = -2;

/// Connects to the daemon's socket at `path`; null on failure. The client needs a socket file of
/// its own, which goes into `clientFolder`, or else beside the daemon's.
wpa_ctrl* wpa_ctrl_open(const char* path);
wpa_ctrl* wpa_ctrl_open2(const char* path, const char* clientFolder);

void wpa_ctrl_close(wpa_ctrl* connection);

/// Sends a command and waits for the reply; 0 on success. `replyLength` holds the capacity on
/// entry, and the reply is cut to it and not terminated. Events that arrive first go to `onEvent`,
/// which may be null. Replies carry no mark: one that comes too late is taken for the next one's.
int wpa_ctrl_request(wpa_ctrl* connection, const char* command, size_t commandLength, char* reply,
                     size_t* replyLength, void (*onEvent)(char* event, size_t length));

/// Start and end the daemon's events on this connection; 0 on success.
int wpa_ctrl_attach(wpa_ctrl* connection);
int wpa_ctrl_detach(wpa_ctrl* connection);

/// Takes one pending event without waiting, cut like a reply; 0 on success.
int wpa_ctrl_recv(wpa_ctrl* connection, char* event, size_t* length);

/// Readable while an event is pending. It stays the connection's own.
int wpa_ctrl_get_fd(wpa_ctrl* connection);
