/*
 * Registers an accessibility factory that gives the two form classes canvas-window interfaces, as
 * a window and as a dialog, after installing the canvas's own accessibility.
 */
#include "windows/WindowAccessibility.h"

#include "widgets/CanvasAccessibility.h"
#include "windows/Fmain.h"
#include "windows/Fselect.h"

namespace vocarin {

namespace {

// The cast holds because the object's exact class name matched; null leaves any other class to
// other factories.
QAccessibleInterface* windowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1StringView(TForm1::staticMetaObject.className()))
        return canvasWindowAccessible(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1StringView(TForm2::staticMetaObject.className()))
        return canvasWindowAccessible(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}

} // namespace

void installWindowAccessibility()
{
    installCanvasAccessibility();
    QAccessible::installFactory(windowAccessible);
}

} // namespace vocarin
