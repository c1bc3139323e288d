#include "platform/widgets/SemNul.h"

#include <QLineEdit>
#include <QValidator>

namespace widgets {

namespace {

class ValidadorSemNul : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texto, int& pos) const override {
    if (!texto.contains(QChar(0))) return Acceptable;
    const QStringView antes = QStringView(texto).left(pos);
    pos -= int(antes.count(QChar(0)));
    texto.remove(QChar(0));
    return Acceptable;
  }
};

}  // namespace

void DescartaNul(QLineEdit* caixa) {
  if (!caixa || caixa->validator()) return;
  caixa->setValidator(new ValidadorSemNul(caixa));
}

}  // namespace widgets
