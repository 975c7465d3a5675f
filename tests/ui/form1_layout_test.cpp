// Both windows as they open, over what the designed forms give: a fixed size, nothing ever
// disabled, every button's and label's text whole in its control, the texts the code sets.
#include <QLabel>

#include "window_fixture.hpp"

using namespace tarn::test;

TEST_F(Form2Test, BothWindowsOpenWholeAndEnabled) {
    window->show();
    c().spllit->trigger();
    EXPECT_EQ(window->splitWindow(), form) << "one split window at a time";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()) && QTest::qWaitForWindowExposed(form));
    for (QWidget* w : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(form)}) {
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the window's size is fixed";
        for (QWidget* child : w->findChildren<QWidget*>()) {
            const std::string name = child->objectName().toStdString();
            EXPECT_TRUE(child->isEnabled()) << name;
            QString text = child->property("text").toString();
            if (!child->isVisible() ||
                !(qobject_cast<QAbstractButton*>(child) || qobject_cast<QLabel*>(child)))
                continue;
            EXPECT_LE(child->fontMetrics().horizontalAdvance(text.trimmed()), child->width())
                << name << " cuts \"" << text.toStdString() << '"';
        }
    }
}
