// The customer register's life cycle and record operations.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/frmConsulta.h"
#include "common/regras/Regras.h"
#include "common/relatorio/Relatorio.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/CadastroCliFor.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "customers/acrCliFor.h"
#include "customers/frmccrClientes.h"
#include "customers/CamposCliFor.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ListGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

using namespace FuncoesDiv;
using namespace clientes_p;

namespace {
const char* kDinheiro = "###,###,##0.00";
}  // namespace

// ---- Life cycle

void frmccrClientes::Form_Load() {
  optProtesto1->setChecked(true);
  abreInicial();
}

void frmccrClientes::carregaGrades() {
  CarregaContatos();
  CarregaDependentes();
}

void frmccrClientes::Form_Activate() {
  try {
    MensagemStatus(QStringLiteral("Preenchendo estabelecimentos..."));
    strSql = QStringLiteral("select emp_codigo, est_codigo, est_fantasia from ") +
             NomeTabela(QStringLiteral("estabelecimentos")) + QStringLiteral(" order by est_fantasia");
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return;
    if (!adoRSAux.Eof()) {
      const QSignalBlocker b(CmbEstabe);
      CmbEstabe->clear();
      for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
        CmbEstabe->addItem(NuloTexto(adoRSAux.value(2)),
                           Clientes::CodigoEstab(NuloNumero(adoRSAux.value(0)), NuloNumero(adoRSAux.value(1))));
      CmbEstabe->setCurrentIndex(-1);
    }
    MensagemStatus(QStringLiteral("Preenchendo colaboradores..."));
    refazColaboradores(cmbVendedor, "V", "col_codigo");
    refazColaboradores(CmbComprador, "C", "col_codigo");
    MensagemStatus(QStringLiteral("Preenchendo condições de pagamento..."));
    refazCondicoes(lstCondicoes, true);
    MensagemStatus(QStringLiteral("Preenchendo condições de pagamento para comprador..."));
    refazCondicoes(lstCondPag, true);
    strSql = QStringLiteral("select gru_codigo, gru_descricao from ") + NomeTabela(QStringLiteral("grupo")) +
             QStringLiteral(" order by gru_descricao");
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1)) return;
    const QVariant antes = cmbGrupo->currentIndex() >= 0 ? cmbGrupo->currentData() : QVariant();
    {
      const QSignalBlocker b(cmbGrupo);
      cmbGrupo->clear();
      for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
        cmbGrupo->addItem(NuloTexto(adoRSAux.value(1)), NuloNumero(adoRSAux.value(0)));
      cmbGrupo->setCurrentIndex(antes.isValid() ? Janelas::BuscaItemDataCombo(cmbGrupo, antes.toInt()) : -1);
    }
    MensagemStatus(QString());
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmccrClientes.Form_Activate"));
  }
}

void frmccrClientes::refazColaboradores(QComboBox* caixaLista, const char* status, const char* ordem) {
  strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("colaboradores")) +
           QStringLiteral(" where emp_codigo = ? and col_status = ? order by ") + QString::fromLatin1(ordem);
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {intEmpresa, QString::fromLatin1(status)}))
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("colaboradores"));
  const QVariant antes = caixaLista->currentIndex() >= 0 ? caixaLista->currentData() : QVariant();
  const QSignalBlocker b(caixaLista);
  caixaLista->clear();
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
    caixaLista->addItem(NuloTexto(adoRSAux.value("col_nome")), NuloNumero(adoRSAux.value("col_codigo")));
  caixaLista->setCurrentIndex(antes.isValid() ? Janelas::BuscaItemDataCombo(caixaLista, antes.toInt()) : -1);
}

void frmccrClientes::refazCondicoes(QListWidget* l, bool manterEscolha) {
  strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("cond_pagto")) +
           QStringLiteral(" where emp_codigo = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {intEmpresa}))
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("cond_pagto"));
  const QVariant antes = manterEscolha && l->currentItem() ? l->currentItem()->data(Qt::UserRole) : QVariant();
  const QSignalBlocker b(l);
  l->clear();
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
    auto* item = new QListWidgetItem(NuloTexto(adoRSAux.value("cpr_descricao")), l);
    item->setData(Qt::UserRole, NuloNumero(adoRSAux.value("cpr_num")));
  }
  l->setCurrentRow(antes.isValid() ? Janelas::BuscaItemDataLista(l, antes.toInt()) : -1);
}

void frmccrClientes::Form_Deactivate() {
  if (objFormAtivo == this) objFormAtivo = nullptr;
}

void frmccrClientes::Form_Unload() {
  if (descarregada_) return;
  descarregada_ = true;
  MensagemStatus(QStringLiteral("Fechando tabela..."));
  Clientes::GuardaClienteNovo(*this);
  if (adoRSAux6.isOpen()) adoRSAux6.Close();
  MensagemStatus(QString());
  if (objFormAtivo == this) objFormAtivo = nullptr;
}

bool frmccrClientes::event(QEvent* e) {
  if (e->type() == QEvent::ParentChange)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
      sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
  const bool r = QWidget::event(e);
  if (e->type() == QEvent::WindowActivate) Form_Activate();
  return r;
}

// ---- Clearing and showing

void frmccrClientes::Limpar() {
  MensagemStatus(QStringLiteral("Limpando campos..."));
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    if (qobject_cast<QComboBox*>(e->parentWidget())) continue;
    e->clear();
  }
  for (QComboBox* c : findChildren<QComboBox*>()) {
    const QSignalBlocker b(c);
    c->setCurrentIndex(-1);
    if (c->isEditable()) c->setEditText(QString());
  }
  for (QListWidget* l : {lstCondicoes, lstCondPag}) {
    const QSignalBlocker b(l);
    l->setCurrentRow(-1);
  }
  chkDesab->setChecked(false);
  for (QRadioButton* o : {optDocto0, optDocto1, optForma[0], optForma[1], optForma[2], optForma[3], optProtesto0,
                          optProtesto1}) {
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
  MensagemStatus(QString());
  optDocto0->setChecked(true);
  tdbNumDocto->setMascara(Clientes::MascaraCPF);
  cmbStatus->setCurrentIndex(0);
  cmbEnquadra->setCurrentIndex(1);
  TdbDataCad->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  mascaraCeps(Clientes::MascaraCepBrasil);
  propoePais();
  CarregaContatos();
  CarregaDependentes();
  ProtocoloBotoes::BotoesNavegacao(adoRSAux6);
  legenda();
  foca(tdbNumDocto);
  CarregaUsoContinuo(QStringLiteral("0"));
}

void frmccrClientes::Display() {
  db::Recordset& rs = adoRSAux6;
  if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
  const bool fisica = !rs.value("cf_tipo_docto").isNull() && rs.value("cf_tipo_docto").toInt() == 0;
  tdbNumDocto->setMascara(fisica ? Clientes::MascaraCPF : Clientes::MascaraCNPJ);
  (fisica ? optDocto0 : optDocto1)->setChecked(true);
  mostraComum(rs);
  switch (rs.value("cf_status").isNull() ? -1 : rs.value("cf_status").toInt()) {
    case 4: cmbStatus->setCurrentIndex(0); break;
    case 5: cmbStatus->setCurrentIndex(1); break;
    case 2: cmbStatus->setCurrentIndex(2); break;
    case 3: cmbStatus->setCurrentIndex(3); break;
    default: break;
  }
  cmbEnquadra->setCurrentIndex(rs.value("cf_enquadra").isNull()
                                   ? -1
                                   : Janelas::BuscaItemDataCombo(cmbEnquadra, rs.value("cf_enquadra").toInt()));
  cmbGrupo->setCurrentIndex(rs.value("gru_codigo").isNull()
                                ? -1
                                : Janelas::BuscaItemDataCombo(cmbGrupo, rs.value("gru_codigo").toInt()));
  tdbLimite->setText(vb::Format(rs.value("cf_limite").isNull() ? QVariant(0) : rs.value("cf_limite"), kDinheiro));
  tdbCodConv->setText(NuloTexto(rs.value("con_codigo")));
  tdbCodPos->setText(QString::number(NuloNumero(rs.value("pos_numero"))));
  tdbDescConv->clear();
  if (!tdbCodConv->text().isEmpty() && tdbCodPos->text() != QLatin1String("0")) {
    strSql = QStringLiteral("select con_nome from ") + NomeTabela(QStringLiteral("conveniadas")) +
             QStringLiteral(" where con_codigo = ? and con_cod_conv = ?");
    if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {rs.value("con_codigo"), rs.value("pos_numero")})) return;
    if (!adoRSAux2.Eof()) tdbDescConv->setText(NuloTexto(adoRSAux2.value(0)));
  }
  tdbCartao->setTexto(NuloTexto(rs.value("con_cartao")));
  CarregaContatos();
  CarregaDependentes();
  if (CmbEstabe->currentIndex() < 0 && CmbEstabe->count() > 0) {
    const QSignalBlocker b(CmbEstabe);
    CmbEstabe->setCurrentIndex(0);
  }
  PreencheFaturamento();
  ProtocoloBotoes::BotoesNavegacao(rs);
  MensagemStatus(QString());
  legenda();
  CarregaUsoContinuo(NuloTexto(rs.value("cf_docto")));
}

// ---- Writing

void frmccrClientes::Setrecord() {
  db::Recordset& rs = adoRSAux6;
  gravaComum(rs);
  rs.setValue("cf_limite", dinheiro(tdbLimite));
  const QString conv = tdbCodConv->text();
  if (conv.isEmpty()) {
    rs.setValue("con_codigo", QVariant(QMetaType(QMetaType::Int)));
  } else {
    bool ok = false;
    const int n = conv.trimmed().toInt(&ok);
    if (!ok) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Conveniada inválida: ") + conv);
    rs.setValue("con_codigo", n);
  }
  const int pos = tdbCodPos->text().trimmed().toInt();
  rs.setValue("pos_numero", pos == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(pos));
  rs.setValue("con_cartao", textoOuNulo(tdbCartao->valor()));
}

void frmccrClientes::aposIncluir() {
  legenda();  // the count follows the recordset, which now holds the new row
  // The register stays on the page being worked on; contacts and dependents are a tab away.
}

void frmccrClientes::Atualiza() {
  if (!confereAtualizacao(true, "Inclusão")) return;
  ponteiro(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Atualizando registro..."));
  try {
    // The row shown is the one written: a search left no current row when it found none.
    if (adoRSAux6.Eof() || adoRSAux6.Bof())
      throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Nenhum cliente mostrado para atualizar."));
    Setrecord();
    adoRSAux6.Update();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmccrClientes.atualiza"));
    CancelaEdicao(adoRSAux6, 1);
    ponteiro(ui::vbDefault);
    MensagemStatus(QString());
    mensagem(QStringLiteral("A atualização não pode ser efetuada.") + kQuebra +
                 QStringLiteral("Acerte e tente novamente!") + kQuebra + vb::Err().Description,
             "32", titulo("Atualiza"));
    // The boxes keep what was typed, for the user to correct.
    foca(tdbNumDocto);
    return;
  }
  if (adoRSAux6.Eof() || adoRSAux6.Bof()) {
    mensagem(kSemLinhas, "64", titulo("Procura"));
    Limpar();
    foca(tdbNumDocto);
  } else {
    Display();
  }
  ponteiro(ui::vbDefault);
  MensagemStatus(QString());
}
