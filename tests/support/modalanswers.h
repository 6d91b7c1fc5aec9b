#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// Answers the modal windows that an action opens, one after the other, each with
// the next scripted answer. Every window seen is recorded (its title and text), so
// a test can check what the player was shown and in which order.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget*)>;

    ModalAnswers() {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
        timer.start();
    }
    ~ModalAnswers() {
        timer.stop();
        EXPECT_TRUE(answers.empty()) << answers.size() << " scripted answers left unused";
    }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    ModalAnswers& Then(Answer answer) {
        answers.push_back(std::move(answer));
        return *this;
    }

    struct Seen {
        QString kind; // "message", "input" or the object name of another window
        QString title;
        QString text;
    };
    const std::vector<Seen>& Shown() const { return shown; }

    // Ready answers.
    static Answer Ok() {
        return [](QWidget* w) { ClickButton(w, {QStringLiteral("OK")}); };
    }
    static Answer Type(const QString& text) {
        return [text](QWidget* w) {
            auto* input = qobject_cast<QInputDialog*>(w);
            ASSERT_NE(input, nullptr) << "expected the input box";
            input->setTextValue(text);
            ClickButton(w, {QStringLiteral("OK")});
        };
    }
    static Answer Cancel() {
        return [](QWidget* w) { ClickButton(w, {QStringLiteral("Abbrechen")}); };
    }
    static Answer Button(const QString& text) {
        return [text](QWidget* w) { ClickButton(w, {text}); };
    }
    static Answer Close() {
        return [](QWidget* w) { w->close(); };
    }

    // Clicks the button with the given caption: the captions are German, as the
    // player sees them.
    static void ClickButton(QWidget* window, const QStringList& captions) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (captions.contains(button->text().remove(u'&'))) {
                button->click();
                return;
            }
        }
        QStringList have;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            have << button->text();
        ADD_FAILURE() << "no button " << captions.join(u'/').toStdString() << " in "
                      << window->objectName().toStdString() << "; it has "
                      << have.join(u',').toStdString();
        window->close();
    }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || answered.Answered(modal)) return;
        answered.Watch(modal);
        Seen seen{modal->objectName(), modal->windowTitle(), {}};
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.kind = QStringLiteral("message");
            seen.text = box->text();
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            seen.kind = QStringLiteral("input");
            seen.text = input->labelText();
        }
        shown.push_back(seen);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected window " << seen.kind.toStdString() << ": "
                          << seen.text.toStdString();
            modal->close();
            return;
        }
        Answer answer = std::move(answers.front());
        answers.pop_front();
        // Answer from the event loop, not from inside the timer's own call.
        QTimer::singleShot(0, modal, [answer, modal] { answer(modal); });
    }

    // The windows answered and still open. A window whose answer opens further
    // windows (a dialog whose handler works its controls) is active again in the
    // moments between them, and must not be taken for a new one; once it hides,
    // its next showing is new.
    class AnsweredWindows : public QObject {
    public:
        bool Answered(QWidget* window) const { return windows.contains(window); }
        void Watch(QWidget* window) {
            windows.insert(window);
            window->installEventFilter(this);
            QObject::connect(window, &QObject::destroyed, this,
                             [this, window] { windows.remove(window); });
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Hide) {
                windows.remove(watched);
                watched->removeEventFilter(this);
            }
            return false;
        }

    private:
        QSet<QObject*> windows;
    };

    QTimer timer;
    std::deque<Answer> answers;
    std::vector<Seen> shown;
    AnsweredWindows answered;
};
