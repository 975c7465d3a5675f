// The split window "Split Results File" in Qt: the designed form (form2.ui) over the split
// window's logic, which runs the split on a worker so that both windows stay responsive.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "forms/form2_presenter.hpp"
#include "forms/form2_view.hpp"
#include "ui/qt_taskbar.hpp"
#include "ui/qt_window_thread.hpp"

namespace Ui {
class Form2;
}

namespace tarn::ui {

class Form2 : public QWidget, private forms::Form2View {
    Q_OBJECT
public:
    // `dataFolder` holds the results file. The main window's logic loads and closes it; the
    // main window lets it go.
    Form2(forms::MessageBox& messages, forms::Shell& shell, std::string dataFolder,
          QWidget* parent = nullptr);
    ~Form2() override;

    forms::Form2Presenter& presenter() { return presenter_; }

Q_SIGNALS:
    // After the final message of a split (or its failure message) was shown.
    void splitDone();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::string folderListPath() const override;
    void setFolderListPath(const std::string& path) override;
    std::string chosenFolderLine() const override;
    void setChosenFolderLine(const std::string& text) override;
    std::string recordsText() const override;
    std::string closeButtonCaption() const override;
    void setCloseButtonCaption(const std::string& text) override;
    void hideWindow() override { hide(); }
    void splitFinished() override { Q_EMIT splitDone(); }

    std::unique_ptr<Ui::Form2> ui_;
    QtTaskbar taskbar_{*this};  // outlives the presenter
    QtWindowThread thread_;
    forms::Form2Presenter presenter_;  // after the thread: it goes first
};

}  // namespace tarn::ui
