#include "common/janelas/uscQuadel.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Connection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>

uscQuadel::uscQuadel(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("quadelresa"));
  auto* rotulo = new QLabel(QStringLiteral("Empresa:"), this);
  rotulo->setObjectName(QStringLiteral("lblRotulo"));
  QFont negrito = rotulo->font();
  negrito.setBold(true);
  rotulo->setFont(negrito);
  lblEmpresa_ = new QLabel(this);
  lblEmpresa_->setObjectName(QStringLiteral("lblEmpresa"));
  lblEmpresa_->setFrameShape(QFrame::StyledPanel);
  lblEmpresa_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(rotulo);
  l->addWidget(lblEmpresa_, 1);
}

void uscQuadel::setConexao(db::Connection* conexao) {
  conexao_ = conexao;
  mostra();
}

void uscQuadel::setESQL(bool sqlServer) { eSQL_ = sqlServer; }

void uscQuadel::setCodigo(short empresa) {
  codigo_ = empresa;
  mostra();
}

QString uscQuadel::texto() const { return lblEmpresa_->text(); }

void uscQuadel::mostra() {
  QString texto = QStringLiteral("%1").arg(codigo_, 4, 10, QChar('0'));
  if (conexao_ && conexao_->isOpen()) {
    try {
      QSqlQuery q = conexao_->Run("select emp_fantasia, emp_razao from " + FuncoesDiv::NomeTabela("empresa") +
                                      " where emp_codigo = ?",
                                  {int(codigo_)});
      if (q.next()) {
        const QString nome = q.value(0).toString().trimmed().isEmpty() ? q.value(1).toString() : q.value(0).toString();
        if (!nome.trimmed().isEmpty()) texto += QStringLiteral(" - ") + nome.trimmed();
      }
    } catch (const std::exception&) {
      // the code alone
    }
  }
  lblEmpresa_->setText(texto);
}
