#pragma once
// What the game tells the host about the app as a whole, and what the host reports back: the
// frame-rate cap the frame loop keeps, whether the back key may leave the app by itself, and
// whether the device has a network at all. A runtime service; the desktop launch probes the
// network for its servers (NetworkProbe), tests set what they need.

namespace glorvin {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct Application {
  static constexpr int DEFAULT_FRAME_RATE = 30;

  // Frames per second the frame loop is capped at.
  int targetFrameRate = DEFAULT_FRAME_RATE;
  // On a phone the back key closes the app unless the game takes it over.
  bool backButtonLeavesApp = true;
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace glorvin
