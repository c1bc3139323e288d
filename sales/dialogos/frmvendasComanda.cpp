#include "sales/dialogos/frmvendasComanda.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "platform/db/EmLista.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/KitJanela.h"
#include "platform/widgets/ListGrid.h"
#include "sales/dialogos/DialogoBase.h"

#include <QScreen>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

// The caller is the slip-sale screen: its interface decides the list.
frmvendasComanda::Lista pickerListaDoChamador(QWidget* chamador) {
  if (!chamador || chamador->objectName().toUpper() != QLatin1String("FRMVENVENDASCOMANDA"))
    return frmvendasComanda::Lista::Orcamentos;
  const QString tipo = RetornoFormAtivo::LeTexto(chamador, QStringLiteral("wTipoVenda"));
  if (tipo == QLatin1String("C")) return frmvendasComanda::Lista::ComandasEOrcamentos;
  if (tipo == QLatin1String("O")) return frmvendasComanda::Lista::Pedidos;
  return frmvendasComanda::Lista::Orcamentos;
}

}  // namespace

frmvendasComanda::frmvendasComanda(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmvendasComanda"));
  setWindowTitle(QStringLiteral("Comanda"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* v = new QVBoxLayout(this);
  const char* campos[] = {"Cabeca", "com_seq", "prod_descr", "com_qtde", "com_total", "com_data", "com_status", "ped_compl"};
  const char* titulos[] = {"Comanda", "Item", "Produto", "Qtde", "Total", "Data", "Situação", "Compl."};
  grdConsulta = Dialogos::GradeConsulta(this, widgets::ColunasDe(campos, titulos, 8));
  v->addWidget(grdConsulta);
  connect(grdConsulta, &QAbstractItemView::doubleClicked, this, &frmvendasComanda::grdConsulta_DblClick);
  resize(720, 360);
  lista_ = pickerListaDoChamador(objFormAtivo);
  carrega();
}

QString frmvendasComanda::Sql(Lista lista) {
  const QString concat = ConcatSQL();
  QString sql;
  if (lista == Lista::ComandasEOrcamentos)
    sql = QStringLiteral("select a.com_numero, a.com_seq, a.com_qtde, a.com_data, a.com_total, a.com_status, b.prod_descr, ") +
          TextoSQL(QStringLiteral("a.com_numero"), 10) + concat + QStringLiteral("' - '") + concat +
          QStringLiteral("a.com_nome as Cabeca, null as ped_compl from ") + NomeTabela("comanda") +
          QStringLiteral(" a inner join ") + NomeTabela("produtos") + QStringLiteral(" b on ") +
          db::PelaChave(cnnBanco, NomeTabela("produtos"), QStringLiteral("b"), QStringLiteral("prod_codigo"),
                        QStringLiteral("a.prod_codigo")) +
          QStringLiteral(" where a.emp_codigo = ? and a.est_codigo = ? and a.com_status = 'A' union all ");
  sql += QStringLiteral("select a.ped_auxiliar as com_numero, c.item_numero as com_seq, c.item_qtde as com_qtde, "
                        "a.ped_data as com_data, c.item_total as com_total, 'Orçamento' as com_status, b.prod_descr, ") +
         TextoSQL(QStringLiteral("a.ped_auxiliar"), 10) + concat + QStringLiteral("' - '") + concat +
         QStringLiteral("d.cf_nome as Cabeca, a.ped_compl from ") + NomeTabela("pedidos") + QStringLiteral(" a, ") +
         NomeTabela("produtos") + QStringLiteral(" b, ") + NomeTabela("pedidos_itens") + QStringLiteral(" c, ") +
         NomeTabela("clifor") +
         QStringLiteral(" d where a.emp_codigo = c.emp_codigo and a.est_codigo = c.est_codigo and "
                        "a.ped_numero = c.ped_numero and a.ped_compl = c.ped_compl and ") +
         db::PelaChave(cnnBanco, NomeTabela("produtos"), QStringLiteral("b"), QStringLiteral("prod_codigo"),
                       QStringLiteral("c.prod_codigo")) +
         QStringLiteral(" and a.cf_docto = d.cf_docto and a.emp_codigo = ? and a.est_codigo = ? and a.ped_status = ? "
                        "order by 1, 2");
  return sql;
}

void frmvendasComanda::carrega() {
  QVariantList valores;
  if (lista_ == Lista::ComandasEOrcamentos) valores << intEmpresa << intEstab;
  valores << intEmpresa << intEstab << (lista_ == Lista::Pedidos ? 1 : 0);
  strSql = Sql(lista_);
  if (!abretabela(rs_, strSql, cnnBanco, 1, valores)) return;
  MensagemStatus(rs_.Eof() && rs_.Bof() ? QStringLiteral("Não há OS em aberto!") : QStringLiteral("Aguarde, montando janela..."));
  grdConsulta->Vincula(&rs_);
  grdConsulta->setTextoNavegador(QStringLiteral("Comanda : | de"));
}

void frmvendasComanda::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centred across, its top 1600 twips down.
  if (QScreen* s = screen()) move(s->availableGeometry().center().x() - width() / 2, s->availableGeometry().top() + 106);
  if (grdConsulta->Row() > 0) grdConsulta->selectRow(grdConsulta->Row() - 1);
}

void frmvendasComanda::grdConsulta_DblClick() {
  if (!rs_.isOpen() || (rs_.Eof() && rs_.Bof()) || grdConsulta->Row() < 1) {
    strMensagem = QStringLiteral("Não há nenhuma comanda!");
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Comanda");
    Mensagem();
    accept();
    return;
  }
  rs_.setBookmark(grdConsulta->RowBookmark(grdConsulta->Row()));
  if (lista_ == Lista::Pedidos) {
    RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("tdbNumPed"), rs_.value("com_numero"));
    RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("tdbComplemento"), NuloTexto(rs_.value("ped_compl")));
  } else {
    RetornoFormAtivo::Escreve(objFormAtivo, QStringLiteral("tdbComanda"), rs_.value("com_numero"));
  }
  ui::screen().setMousePointer(ui::vbDefault);
  accept();
}
