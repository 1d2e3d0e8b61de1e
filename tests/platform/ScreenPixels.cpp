// SPDX-License-Identifier: GPL-3.0-or-later
// Screen pixels with GetImage and the Shift key with XTest, over libxcb.
#include "ScreenPixels.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb allocates each reply with malloc, so it must be released with std::free; Reply owns a reply
// so that every early return releases it.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// A round trip on a connection: every request sent on it before has been handled.
void Sync(xcb_connection_t* conn) {
  // The reply is discarded on purpose. A connection's requests are handled in order, so when this
  // reply arrives, everything sent earlier has been handled.
  Reply<xcb_get_input_focus_reply_t> reply(
      xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

// Null when there is no QGuiApplication or the platform is not X11 (offscreen, for instance); Grab
// then reads at once, without waiting.
xcb_connection_t* ApplicationConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

ScreenPixels::ScreenPixels(const QByteArray& displayName) {
  conn_ = xcb_connect(displayName.constData(), nullptr);
}

ScreenPixels::~ScreenPixels() { xcb_disconnect(conn_); }

bool ScreenPixels::IsOpen() const { return xcb_connection_has_error(conn_) == 0; }

QImage ScreenPixels::Grab(std::uint32_t window, const QRect& rect) {
  if (xcb_connection_t* app = ApplicationConnection()) {
    // Flush first: requests still in the application's buffer would not be covered by the round
    // trip.
    xcb_flush(app);
    Sync(app);
  }
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
      conn_,
      xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(rect.x()),
                    static_cast<std::int16_t>(rect.y()), static_cast<std::uint16_t>(rect.width()),
                    static_cast<std::uint16_t>(rect.height()), ~0u),
      &error));
  // Freeing a null pointer does nothing. A failed request shows up as a null reply, which the next
  // check catches.
  std::free(error);
  // The suite's server is 24 bits deep with 32-bit pixels, the layout of QImage::Format_RGB32.
  if (!reply || reply->depth != 24) return {};
  const int length = xcb_get_image_data_length(reply.get());
  // Z-pixmap data must be exactly 4 bytes per pixel, with no row padding: a 100×50 rect needs
  // 20000 bytes. Any other layout gives a null image.
  if (length != rect.width() * rect.height() * 4) return {};
  QImage image(rect.size(), QImage::Format_RGB32);
  const std::uint8_t* data = xcb_get_image_data(reply.get());
  // Rows are copied through scanLine rather than as one block, so the copy follows the QImage's
  // own row stride.
  for (int y = 0; y < rect.height(); ++y)
    std::memcpy(image.scanLine(y), data + static_cast<std::ptrdiff_t>(y) * rect.width() * 4,
                static_cast<std::size_t>(rect.width()) * 4);
  return image;
}

QRect ScreenPixels::FrameOnScreen(std::uint32_t window) {
  // The frame is the window's ancestor just below the root.
  for (;;) {
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(conn_, xcb_query_tree(conn_, window), nullptr));
    if (!tree) return {};
    // Stops at the first window whose parent is the root; a window placed directly on the root is
    // its own frame.
    if (tree->parent == tree->root) break;
    window = tree->parent;
  }
  Reply<xcb_get_geometry_reply_t> g(
      xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, window), nullptr));
  if (!g) return {};
  // Geometry excludes the border, so it is added on both sides: 800×600 with border 1 gives
  // 802×602. x and y are relative to the root, so they are screen pixels.
  return QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
}

void ScreenPixels::HoldShift(bool down) {
  // The keycode that the server's keyboard map gives Shift_L.
  constexpr std::uint32_t ShiftL = 0xffe1;
  const xcb_setup_t* setup = xcb_get_setup(conn_);
  const std::uint8_t first = setup->min_keycode;
  // With keycodes 8 to 255 this gives 248, which still fits in eight bits.
  const std::uint8_t count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
  Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
      conn_, xcb_get_keyboard_mapping(conn_, first, count), nullptr));
  if (!map) return;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  const int perCode = map->keysyms_per_keycode;
  for (int code = 0; code < count; ++code) {
    // Keysyms come in groups of perCode per keycode; only each group's first, unshifted keysym is
    // compared.
    if (syms[static_cast<std::ptrdiff_t>(code) * perCode] != ShiftL) continue;
    xcb_test_fake_input(conn_, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE,
                        static_cast<std::uint8_t>(first + code), XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
    // The round trip makes the press or release take effect before the call returns. When no
    // keycode maps to Shift_L, nothing is sent.
    Sync(conn_);
    return;
  }
}

std::uint32_t ScreenPixels::Root() const {
  // Only the first screen's root is used.
  return xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
}

bool ScreenPixels::CompositorRunning() {
  // A compositing manager owns the selection _NET_WM_CM_S<screen>.
  static const char name[] = "_NET_WM_CM_S0";
  Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, sizeof name - 1, name), nullptr));
  if (!atom) return false;
  Reply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(conn_, xcb_get_selection_owner(conn_, atom->atom), nullptr));
  // A failed query counts as no compositor.
  return owner && owner->owner != XCB_NONE;
}
