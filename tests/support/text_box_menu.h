#pragma once
// A text box's own right-click menu (Qt's: 撤消, 剪切, 粘贴, ...) as a real
// right click on its window opens it.
#include "forms/forms.h"

#include <QAction>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace testsupport {

// The menu's items without their shortcuts; the menu closed again.
inline QStringList textBoxMenu(forms::TextBox *box) {
    QWidget *w = box->widget();
    QWindow *window = w->window()->windowHandle();
    if (!window) return {};
    QStringList items;
    QTimer::singleShot(0, [&] {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup) return;
        for (QAction *a : popup->actions())
            if (!a->isSeparator()) items << a->text().section(QLatin1Char('\t'), 0, 0);
        popup->close();
    });
    const QPoint at = w->mapTo(w->window(), QPoint(5, 5));
    QTest::mousePress(window, Qt::RightButton, {}, at);
    QTest::mouseRelease(window, Qt::RightButton, {}, at);
    return items;
}

} // namespace testsupport
