#include "widgets/CanvasAccessibility.h"

#include "widgets/DesignCanvas.h"
#include "widgets/ScaledView.h"

#include <QAccessibleApplication>
#include <QAccessibleWidget>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace vocarin {

namespace {

// The child widgets a screen reader sees: those shown, but what only draws.
QWidgetList shownControls(const QWidget* holder)
{
    const auto* canvas = qobject_cast<const DesignCanvas*>(holder->window());
    QWidgetList shown;
    for (QObject* child : holder->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && !control->isWindow() && control->isVisibleTo(holder) &&
            !(canvas && canvas->isDecoration(control)))
            shown.append(control);
    }
    return shown;
}

// A widget whose children are the controls it shows.
class ShownControls : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(controls().size()); }
    QAccessibleInterface* child(int index) const override
    {
        return QAccessible::queryAccessibleInterface(controls().value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(controls().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

protected:
    virtual QWidgetList controls() const { return shownControls(widget()); }
};

class CanvasWindow : public ShownControls
{
public:
    using ShownControls::ShownControls;

    QString text(QAccessible::Text t) const override
    {
        const QString text = ShownControls::text(t);
        // For an empty title, the title bar shows the program's name.
        return t == QAccessible::Name && text.isEmpty() ? QGuiApplication::applicationDisplayName()
                                                        : text;
    }
};

// The view holds the canvas, which is not among its child widgets.
class CanvasView : public ShownControls
{
public:
    explicit CanvasView(ScaledView* view) : ShownControls(view) {}

protected:
    QWidgetList controls() const override
    {
        return {static_cast<const ScaledView*>(widget())->canvas()};
    }
};

class Canvas : public ShownControls
{
public:
    explicit Canvas(DesignCanvas* canvas) : ShownControls(canvas) {}

    QAccessibleInterface* parent() const override
    {
        // The view that shows it, where the toolkit would give the application.
        const QGraphicsProxyWidget* proxy = widget()->graphicsProxyWidget();
        const QList<QGraphicsView*> views =
            proxy && proxy->scene() ? proxy->scene()->views() : QList<QGraphicsView*>();
        return views.isEmpty() ? ShownControls::parent()
                               : QAccessible::queryAccessibleInterface(views.first());
    }
};

// The application's windows on screen: the toolkit's list also holds the
// hidden windows and each canvas's, which never shows.
class Application : public QAccessibleApplication
{
public:
    int childCount() const override { return int(windows().size()); }
    QAccessibleInterface* child(int index) const override
    {
        return QAccessible::queryAccessibleInterface(windows().value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(windows().indexOf(child->object())) : -1;
    }

private:
    static QObjectList windows()
    {
        QObjectList shown;
        for (const QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible() || window->type() == Qt::Popup)
                continue;
            if (const QAccessibleInterface* root = window->accessibleRoot(); root && root->object())
                shown.append(root->object());
        }
        return shown;
    }
};

// Windows the application lists, when shown: not a canvas's, nor a popup's.
bool isListedWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !widget->graphicsProxyWidget();
}

QAccessibleInterface* canvasAccessible(const QString& className, QObject* object)
{
    if (object == QCoreApplication::instance())
        return new Application;
    if (!object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1StringView(ScaledView::staticMetaObject.className()))
        return new CanvasView(static_cast<ScaledView*>(widget));
    if (className == QLatin1StringView(DesignCanvas::staticMetaObject.className()))
        return new Canvas(static_cast<DesignCanvas*>(widget));
    // A plain frame, a panel of the layout, groups the controls it holds. The
    // toolkit's role for it, a border, reaches screen readers as a window's
    // frame. Asked as soon as the panel is named, before it is placed.
    if (className == QLatin1StringView(QFrame::staticMetaObject.className()))
        return new ShownControls(widget, QAccessible::Grouping);
    return nullptr;
}

// The list a widget is in while it shows, when the list leaves it out while
// it is hidden; null when none does.
QObject* listHolding(QWidget* widget)
{
    if (widget->isWindow())
        return isListedWindow(widget) ? QCoreApplication::instance() : nullptr;
    QWidget* holder = widget->parentWidget();
    return dynamic_cast<ShownControls*>(QAccessible::queryAccessibleInterface(holder)) ? holder
                                                                                       : nullptr;
}

class ChangeEvents : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event's type first: asked while the toolkit starts its
        // accessibility, isActive() would wait for itself, as the bus
        // connection made meanwhile sends events through here.
        const QEvent::Type type = event->type();
        if ((type != QEvent::WindowTitleChange && type != QEvent::Show && type != QEvent::Hide) ||
            !watched->isWidgetType() || !QAccessible::isActive())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (type == QEvent::WindowTitleChange) {
            // The toolkit names a window by its title, and says nothing when it changes.
            QAccessibleEvent renamed(widget, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        } else if (QObject* holder = listHolding(widget)) {
            QAccessibleEvent listChanged(holder, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&listChanged);
        }
        return false;
    }
};

} // namespace

QAccessibleInterface* canvasWindowAccessible(QWidget* window, QAccessible::Role role)
{
    return new CanvasWindow(window, role);
}

void installCanvasAccessibility()
{
    // Installed after the toolkit's own, the factory is asked first.
    QAccessible::installFactory(canvasAccessible);
    static QPointer<ChangeEvents> events;
    if (!events) {
        events = new ChangeEvents(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(events);
    }
}

} // namespace vocarin
