/*
 * Setters of the named command state: each looks up the item by name and emits changed(name) only
 * when the value really differs, so a repeated call stays silent and the main window redraws only
 * what moved.
 */
#include "app/commandstate.h"

namespace zolta {

void CommandState::setEnabled(const QString& name, bool enabled) {
    // operator[] inserts a default Item (enabled, visible, unchecked, no caption) for an unknown
    // name, so even a call that changes nothing makes that name appear in names().
    Item& it = items_[name];
    if (it.enabled == enabled)
        return;
    it.enabled = enabled;
    emit changed(name);
}

void CommandState::setBlocked(const QString& name, bool blocked) {
    Item& it = items_[name];
    if (it.blocked == blocked)
        return;
    it.blocked = blocked;
    emit changed(name);
}

void CommandState::setVisible(const QString& name, bool visible) {
    Item& it = items_[name];
    if (it.visible == visible)
        return;
    it.visible = visible;
    emit changed(name);
}

void CommandState::setChecked(const QString& name, bool checked) {
    Item& it = items_[name];
    if (it.checked == checked)
        return;
    it.checked = checked;
    emit changed(name);
}

void CommandState::setCaption(const QString& name, const QString& caption) {
    Item& it = items_[name];
    if (it.caption == caption)
        return;
    it.caption = caption;
    emit changed(name);
}

} // namespace zolta
