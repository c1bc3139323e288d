#include "masterdata/parceiros/EnderecoCadastro.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "customers/frmCep.h"
#include "platform/widgets/CaixaMascara.h"

#include <QComboBox>
#include <QLineEdit>

namespace EnderecoCadastro {

QComboBox* ComboUF(QWidget* pai) {
  auto* uf = new QComboBox(pai);
  uf->setObjectName(QStringLiteral("cmbUF"));
  uf->setEditable(true);
  uf->setInsertPolicy(QComboBox::NoInsert);
  uf->addItems(FuncoesDiv::UFs());
  uf->setCurrentIndex(-1);
  QObject::connect(uf, &QComboBox::editTextChanged, uf, [](const QString& t) {
    if (t.size() <= 2) return;
    strMensagem = QStringLiteral("UF não pode conter mais que 2 digitos.");
    FuncoesDiv::Mensagem();
  });
  return uf;
}

bool BuscaCep(QLineEdit* cidade, QLineEdit* ender, QLineEdit* bairro, CaixaMascara* cep, QComboBox* uf) {
  if (!frmCep::Importa({cidade, ender, bairro, cep, uf, nullptr})) return false;
  cidade->setFocus();
  return true;
}

void CondicaoContem(QStringList& condicoes, QVariantList& valores, const char* coluna, const QLineEdit* caixa) {
  const QString t = caixa->text().trimmed();
  if (t.isEmpty()) return;
  condicoes << QString::fromLatin1(coluna) + QStringLiteral(" like ?");
  valores << QStringLiteral("%") + t.toUpper() + QStringLiteral("%");
}

void CondicoesEndereco(QStringList& condicoes, QVariantList& valores, const QString& prefixo, const QLineEdit* ender,
                       const QLineEdit* bairro, const CaixaMascara* cep, const QLineEdit* cidade, const QComboBox* uf) {
  CondicaoContem(condicoes, valores, (prefixo + QStringLiteral("_endereco")).toLatin1().constData(), ender);
  CondicaoContem(condicoes, valores, (prefixo + QStringLiteral("_bairro")).toLatin1().constData(), bairro);
  // Compared as a number, whether the column keeps the code as a number or as its digits.
  if (const qlonglong n = cep->valor().toLongLong(); n != 0) {
    condicoes << QStringLiteral("ltrim(cast(%1_cep as varchar(20)), '0') = ?").arg(prefixo);
    valores << QString::number(n);
  }
  CondicaoContem(condicoes, valores, (prefixo + QStringLiteral("_cidade")).toLatin1().constData(), cidade);
  if (!uf->currentText().trimmed().isEmpty()) {
    condicoes << prefixo + QStringLiteral("_uf = ?");
    valores << uf->currentText();
  }
}

}  // namespace EnderecoCadastro
