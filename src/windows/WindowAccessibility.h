#pragma once

namespace vocarin {

// Screen readers see the main window as a frame and the course dialog as a
// dialog, each named by its title and holding the controls it shows
// (widgets/CanvasAccessibility). Once the application object exists.
void installWindowAccessibility();

} // namespace vocarin
