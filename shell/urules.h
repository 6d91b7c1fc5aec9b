#pragma once

#include <QDialog>
#include <cstdint>

class QTextBrowser;

// The points the settings give the fixed-value categories and the bonus.
struct RulePoints {
    std::int32_t quintra = 75;
    std::int32_t bonus = 25;
    std::int32_t smallStraight = 35;
    std::int32_t largeStraight = 45;
    std::int32_t fullHouse = 30;
};

// The rules of the game at hand: a short text to read, select and copy, with
// the points as they are set now.
class TFRules : public QDialog {
    Q_OBJECT

public:
    explicit TFRules(const RulePoints& points, QWidget* parent = nullptr);

    static QString RulesText(const RulePoints& points);

private:
    QTextBrowser* text = nullptr;
};
