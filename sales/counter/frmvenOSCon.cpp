#include "sales/counter/frmvenOSCon.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/RetornoFormAtivo.h"
#include "common/shell/Janelas.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/KitJanela.h"
#include "platform/widgets/ListGrid.h"
#include "sales/dialogos/DialogoBase.h"

#include <QScreen>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

const frmvenOSCon::Tipo kConsultaOS = {
    "ordservico", "os", "os_numero",
    {"N° da OS", "Compl.", "Abertura", "Previsão", "Descrição", "Cliente", "Total", "Situação"},
    {"os_numero", "os_compl", "os_abertura", "os_previsao", "os_descricao", "cf_nome", "os_total", "os_status"},
    "Não há OS em aberto!", "OS : | de", "tdbNumOS", "tdbComplOS"};

const frmvenOSCon::Tipo kConsultaOrc = {
    "orcservico", "orc", "orc_numero",
    {"N° Orçamento", "Compl.", "Data", "Validade", "Descrição", "Cliente", "Total", "Situação"},
    {"orc_numero", "orc_compl", "orc_data", "orc_validade", "orc_descricao", "cf_nome", "orc_total", "orc_status"},
    "Não há orçamentos em aberto!", "Orçamentos : | de", "tdbNumOrc", "tdbComplOrc"};

}  // namespace

frmvenOSCon::frmvenOSCon(QWidget* parent) : frmvenOSCon(kConsultaOS, parent) {}

frmvenOrcOSCon::frmvenOrcOSCon(QWidget* parent) : frmvenOSCon(kConsultaOrc, parent) {
  setObjectName(QStringLiteral("frmvenOrcOSCon"));
  setWindowTitle(QStringLiteral("Orçamentos de Serviço"));
}

frmvenOSCon::frmvenOSCon(const Tipo& tipo, QWidget* parent) : QDialog(parent), tipo_(tipo) {
  setObjectName(QStringLiteral("frmvenOSCon"));
  setWindowTitle(QStringLiteral("Ordem de Serviço"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* v = new QVBoxLayout(this);
  grdConsulta = Dialogos::GradeConsulta(this, widgets::ColunasDe(tipo.campos, tipo.titulos, 8), true);
  v->addWidget(grdConsulta);
  connect(grdConsulta, &QAbstractItemView::doubleClicked, this, &frmvenOSCon::grdConsulta_DblClick);
  resize(720, 360);
  carrega();
}

void frmvenOSCon::carrega() {
  const QString t = NomeTabela(QString::fromLatin1(tipo_.tabela));
  const QString p = QString::fromLatin1(tipo_.prefixo);
  const bool oracle = strBanco == QLatin1String("Oracle");
  const QString nome = (oracle ? QStringLiteral("decode(o.cf_docto, '999.999.999-99', o.%1_cliente, c.cf_nome)")
                               : QStringLiteral("iif(o.cf_docto = '999.999.999-99', o.%1_cliente, c.cf_nome)"))
                           .arg(p);
  strSql = QStringLiteral("select o.*, ") + nome + QStringLiteral(" as cf_nome from ") + t + QStringLiteral(" o") +
           (oracle ? QStringLiteral(", ") + NomeTabela("clifor") + QStringLiteral(" c where o.cf_docto = c.cf_docto(+) and")
                   : QStringLiteral(" left join ") + NomeTabela("clifor") + QStringLiteral(" c on o.cf_docto = c.cf_docto where")) +
           QStringLiteral(" o.emp_codigo = ? and o.est_codigo = ? and o.%1_status = 'A' order by o.%1_numero, o.%1_compl").arg(p);
  if (!abretabela(proprio_, strSql, cnnBanco, 1, {intEmpresa, intEstab})) return;
  vincula(&proprio_, QString::fromUtf8(tipo_.navegador));
}

void frmvenOSCon::vincula(db::Recordset* rs, const QString& navegador) {
  rs_ = rs;
  MensagemStatus(rs->Eof() && rs->Bof() ? QString::fromUtf8(tipo_.vazio) : QStringLiteral("Aguarde, montando janela..."));
  grdConsulta->Vincula(rs);
  grdConsulta->setTextoNavegador(navegador);
}

void frmvenOSCon::PreencheGrid(db::Recordset& rs, const QString& titulo, const QString&, const QString&) {
  ui::screen().setMousePointer(ui::vbHourglass);
  const bool linhas = !(rs.Eof() && rs.Bof());
  const double marca = linhas ? rs.Bookmark() : 0;
  vincula(&rs, titulo + QStringLiteral(": | de"));
  if (linhas) {
    grdConsulta->MoveToBookmark(marca);
    rs.setBookmark(marca);
  }
  MensagemStatus(QString());
  ui::screen().setMousePointer(ui::vbDefault);
}

void frmvenOSCon::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centred, a little below the top of the screen.
  if (QScreen* s = screen()) move(s->availableGeometry().center().x() - width() / 2, s->availableGeometry().top() + 106);
  if (grdConsulta->Row() > 0) grdConsulta->selectRow(grdConsulta->Row() - 1);
}

void frmvenOSCon::grdConsulta_DblClick() {
  if (!rs_ || !rs_->isOpen() || grdConsulta->Row() < 1) return;
  const QString p = QString::fromLatin1(tipo_.prefixo);
  RetornoFormAtivo::Escreve(objFormAtivo, QString::fromLatin1(tipo_.destinoNumero), rs_->value(p + QStringLiteral("_numero")));
  RetornoFormAtivo::Escreve(objFormAtivo, QString::fromLatin1(tipo_.destinoCompl), rs_->value(p + QStringLiteral("_compl")));
  accept();
}
