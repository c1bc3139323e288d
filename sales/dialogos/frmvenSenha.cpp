#include "sales/dialogos/frmvenSenha.h"

#include "common/Sessao.h"
#include "sales/dialogos/DialogoBase.h"

#include <QLineEdit>

frmvenSenha::frmvenSenha(QWidget* parent)
    : frmvenSenhaAlt(parent, QStringLiteral("frmvenSenha"), QStringLiteral("Autorização para Venda")) {
  Dialogos::PosicionaDialogo(this);
}

void frmvenSenha::Recusada() {
  QWidget* chamador = objFormAtivo.data();
  if (!chamador || chamador == this) return;
  if (chamador->objectName().compare(QLatin1String("FRMVENVENDASCOMANDA"), Qt::CaseInsensitive) == 0) return;
  // A caller without a customer selector keeps what it has.
  if (QObject* seletor = Dialogos::Membro(chamador, QStringLiteral("ucsCliFor"))) seletor->setProperty("Docto", QString());
}
