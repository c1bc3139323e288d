#include "reports/ListaVendedores.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"

namespace relatorios {

ListaVendedores::ListaVendedores(QWidget* pai, bool editavel) : QObject(pai) {
  quadro_ = new QGroupBox(QStringLiteral("Vendedor"), pai);
  quadro_->setObjectName(QStringLiteral("fraVendedor"));
  lista_ = new QComboBox(quadro_);
  lista_->setObjectName(QStringLiteral("cmbVendedor"));
  lista_->setToolTip(QStringLiteral("selecione um vendedor ou todos"));
  if (editavel) {
    lista_->setEditable(true);
    lista_->setInsertPolicy(QComboBox::NoInsert);
    lista_->installEventFilter(this);
    if (lista_->lineEdit()) lista_->lineEdit()->installEventFilter(this);
  }
  (new QVBoxLayout(quadro_))->addWidget(lista_);
}

bool ListaVendedores::Preenche() { return RelatoriosVendas::PreencheVendedores(*lista_); }

bool ListaVendedores::Selecionado() const {
  if (lista_->currentIndex() < 0) return false;
  return !lista_->isEditable() || lista_->itemText(lista_->currentIndex()) == lista_->currentText();
}

bool ListaVendedores::Todos() const { return Selecionado() && lista_->currentIndex() == 0; }

int ListaVendedores::Codigo() const { return Selecionado() ? lista_->currentData().toInt() : 0; }

bool ListaVendedores::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut && (o == lista_ || o == lista_->lineEdit())) {
    const QString texto = lista_->currentText();
    if (!texto.trimmed().isEmpty() && lista_->findText(texto) < 0) {
      lista_->setFocus();
      return true;
    }
    if (lista_->findText(texto) >= 0) lista_->setCurrentIndex(lista_->findText(texto));
  }
  return QObject::eventFilter(o, e);
}

}  // namespace relatorios

namespace RelatoriosVendas {

using namespace FuncoesDiv;

bool AntesNaLista(const QString& a, const QString& b) {
  auto classe = [](const QString& t) { return t.isEmpty() ? 0 : t.startsWith(QLatin1Char('<')) ? 1 : 2; };
  if (classe(a) != classe(b)) return classe(a) < classe(b);
  return QString::compare(a, b) < 0;
}

bool PreencheVendedores(QComboBox& lista, bool ordenada) {
  strSql = "select * from" + NomeTabela("colaboradores") +
           "where emp_codigo = ? and col_status = ? and col_desabilitado = ? order by col_nome";
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa), QStringLiteral("V"), QStringLiteral("N")})) return false;
  if (!adoRSAux.Eof()) {
    lista.clear();
    QList<QPair<QString, int>> vendedores{{QStringLiteral("<todos os vendedores>"), 0}};
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      vendedores.append({NuloTexto(adoRSAux.value("col_nome")), adoRSAux.value("col_codigo").toInt()});
    if (ordenada)
      std::stable_sort(vendedores.begin(), vendedores.end(),
                       [](const auto& a, const auto& b) { return AntesNaLista(a.first, b.first); });
    for (const auto& [nome, codigo] : vendedores) lista.addItem(nome, codigo);
  }
  if (lista.count() > 0) lista.setCurrentIndex(0);
  adoRSAux.Close();
  return true;
}

}  // namespace RelatoriosVendas
