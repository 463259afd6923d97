#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zolta {

// The state of every menu item and toolbar button of the main window, by its
// objectName. The rules that set it live in the application logic; the main window
// only mirrors it.
class CommandState : public QObject {
    Q_OBJECT
public:
    struct Item {
        bool enabled = true;
        // Held off whatever the rules enable (the save commands of a read-only workspace).
        bool blocked = false;
        bool visible = true;
        bool checked = false;
        QString caption; // the recent-file items change theirs as the list changes
    };

    using QObject::QObject;

    Item item(const QString& name) const { return items_.value(name); }
    bool isEnabled(const QString& name) const {
        const Item it = item(name);
        return it.enabled && !it.blocked;
    }
    bool isVisible(const QString& name) const { return item(name).visible; }
    bool isChecked(const QString& name) const { return item(name).checked; }
    QString caption(const QString& name) const { return item(name).caption; }
    QStringList names() const { return items_.keys(); }

    void setEnabled(const QString& name, bool enabled);
    void setBlocked(const QString& name, bool blocked);
    void setVisible(const QString& name, bool visible);
    void setChecked(const QString& name, bool checked);
    void setCaption(const QString& name, const QString& caption);

signals:
    void changed(const QString& name);

private:
    QHash<QString, Item> items_;
};

} // namespace zolta
