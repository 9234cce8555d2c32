#pragma once

#include <QAccessible>

class QWidget;

namespace vocarin {

// What screen readers see (AT-SPI on Linux) of windows that show their
// controls on a design canvas: each window holds its view, the view its
// canvas, the canvas the controls; the toolkit would list the canvas as a
// window of its own. A hidden control is not seen, nor a widget that only
// draws (DesignCanvas::addDecoration), and a panel (a plain QFrame) is the
// group of the controls it holds. The application lists only its windows on screen.
// Also sends the changes the toolkit does not report: a window's name follows
// its title, and a list of controls changes as one is shown or hidden.
void installCanvasAccessibility();

// The interface of a window that holds a ScaledView: a frame
// (QAccessible::Window) or a dialog, named by its title as its title bar
// shows it.
QAccessibleInterface* canvasWindowAccessible(QWidget* window, QAccessible::Role role);

} // namespace vocarin
