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
#include "customers/frmccrClientes_p.h"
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
QString titulo(const char* operacao) { return QString::fromUtf8(operacao) + QStringLiteral(" Tabela clifor"); }
}  // namespace

// ---- Life cycle

void frmccrClientes::Form_Load() {
  ProtocoloBotoes::Participa(this, &adoRSAux6);
  optProtesto1->setChecked(true);
  SSTab1->setCurrentIndex(0);
  MensagemStatus(QStringLiteral("Abrindo tabela..."));
  if (!reabreClientes(QStringLiteral("select * from ") + NomeTabela(QStringLiteral("clifor")) +
                          QStringLiteral(" where cf_status = ? order by cf_nome"),
                      {99}))
    return;
  CarregaContatos();
  CarregaDependentes();
  legenda();
  ProtocoloBotoes::BotoesNavegacao(adoRSAux6);
  MensagemStatus(QString());
  if (adoRSAux6.Eof())
    Limpar();
  else
    Display();
}

bool frmccrClientes::reabreClientes(const QString& sql, const QVariantList& valores) {
  strSql = sql;
  if (!abretabela(adoRSAux6, sql, cnnBanco, 0, valores)) return false;
  consultaSql_ = sql;
  consultaValores_ = valores;
  return true;
}

void frmccrClientes::legenda() { setWindowTitle(ContaRegistros(adoRSAux6, kLegenda, false)); }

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

void frmccrClientes::closeEvent(QCloseEvent* e) {
  Form_Unload();
  QWidget::closeEvent(e);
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
  CarregaContatos();
  CarregaDependentes();
  ProtocoloBotoes::BotoesNavegacao(adoRSAux6);
  legenda();
  foca(tdbNumDocto);
  CarregaUsoContinuo(QStringLiteral("0"));
}

void frmccrClientes::mascaraCeps(const QString& mascara) {
  CadastroCliFor::MascaraCeps({TdbCEP, tdbCEPCob, tdbCEPEnt}, mascara);
}

void frmccrClientes::mostraUF(QComboBox* caixaUF, const QVariant& uf) { CadastroCliFor::MostraUF(caixaUF, uf); }

void frmccrClientes::Display() {
  db::Recordset& rs = adoRSAux6;
  if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
  const bool fisica = !rs.value("cf_tipo_docto").isNull() && rs.value("cf_tipo_docto").toInt() == 0;
  tdbNumDocto->setMascara(fisica ? Clientes::MascaraCPF : Clientes::MascaraCNPJ);
  (fisica ? optDocto0 : optDocto1)->setChecked(true);
  tdbNumDocto->setTexto(NuloTexto(rs.value("cf_docto")));
  tdbNome->setText(NuloTexto(rs.value("cf_nome")));
  TdbApelido->setText(NuloTexto(rs.value("cf_apelido")));
  tdbIERG->setText(NuloTexto(rs.value("cf_insest")));
  tdbSuframa->setText(NuloTexto(rs.value("cf_suframa")));
  switch (rs.value("cf_status").isNull() ? -1 : rs.value("cf_status").toInt()) {
    case 4: cmbStatus->setCurrentIndex(0); break;
    case 5: cmbStatus->setCurrentIndex(1); break;
    case 2: cmbStatus->setCurrentIndex(2); break;
    case 3: cmbStatus->setCurrentIndex(3); break;
    default: break;
  }
  TdbDataCad->setText(dataTexto(rs.value("cf_datacad")));
  cmbEnquadra->setCurrentIndex(rs.value("cf_enquadra").isNull()
                                   ? -1
                                   : Janelas::BuscaItemDataCombo(cmbEnquadra, rs.value("cf_enquadra").toInt()));
  tdbEnder->setText(NuloTexto(rs.value("cf_ender")));
  tdbBairro->setText(NuloTexto(rs.value("cf_bairro")));
  const bool brasil = NuloTexto(rs.value("cf_pais")) == QLatin1String("BRASIL");
  mascaraCeps(brasil ? Clientes::MascaraCepBrasil : Clientes::MascaraCepExterior);
  TdbCEP->setTexto(Clientes::FormataCep(rs.value("cf_cep"), brasil));
  tdbCEPCob->setTexto(Clientes::FormataCep(rs.value("cf_cepcob"), brasil));
  tdbCEPEnt->setTexto(Clientes::FormataCep(rs.value("cf_cepent"), brasil));
  tdbCidade->setText(NuloTexto(rs.value("cf_cidade")));
  tdbCodCid->setText(NuloTexto(rs.value("cid_codigo")).trimmed());
  mostraUF(cmbUF, rs.value("cf_uf"));
  tdbEnderCob->setText(NuloTexto(rs.value("cf_endercob")));
  tdbBairroCob->setText(NuloTexto(rs.value("cf_bairrocob")));
  tdbCidadeCob->setText(NuloTexto(rs.value("cf_cidadecob")));
  mostraUF(cmbUFCob, rs.value("cf_ufcob"));
  tdbEnderEnt->setText(NuloTexto(rs.value("cf_enderent")));
  tdbBairroEnt->setText(NuloTexto(rs.value("cf_bairroent")));
  tdbCidadeEnt->setText(NuloTexto(rs.value("cf_cidadeent")));
  mostraUF(cmbUFEnt, rs.value("cf_ufent"));
  tdbFone->setText(NuloTexto(rs.value("cf_fone")));
  tdbFax->setText(NuloTexto(rs.value("cf_fax")));
  tdbCelular->setText(NuloTexto(rs.value("cf_celular")));
  tdbEMail->setText(NuloTexto(rs.value("cf_email")));
  tdbLocal->setText(NuloTexto(rs.value("cf_localtrab")));
  tdbFoneTrab->setText(NuloTexto(rs.value("cf_fonetrab")));
  tdbProfissao->setText(NuloTexto(rs.value("cf_profissao")));
  tdbDataAdm->setText(dataTexto(rs.value("cf_admissao")));
  tdbRenda->setText(vb::Format(rs.value("cf_renda").isNull() ? QVariant(0) : rs.value("cf_renda"), kDinheiro));
  tdbCNome->setText(NuloTexto(rs.value("cf_cnome")));
  tdbCCPF->setTexto(NuloTexto(rs.value("cf_ccpf")));
  tdbCRG->setText(NuloTexto(rs.value("cf_crg")));
  tdbCLocal->setText(NuloTexto(rs.value("cf_clocal")));
  tdbCFone->setText(NuloTexto(rs.value("cf_cfonetrab")));
  tdbCProfissao->setText(NuloTexto(rs.value("cf_cprof")));
  tdbObs->setText(NuloTexto(rs.value("cf_observacao")));
  Tdbpais->setText(NuloTexto(rs.value("cf_pais")));
  tdbCodigo->setText(NuloTexto(rs.value("cf_codigo")));
  cmbGrupo->setCurrentIndex(rs.value("gru_codigo").isNull()
                                ? -1
                                : Janelas::BuscaItemDataCombo(cmbGrupo, rs.value("gru_codigo").toInt()));
  const QVariant sexo = rs.value("cf_sexo");
  cmbSexo->setCurrentIndex(sexo.isNull() ? -1 : (sexo.toString() == QLatin1String("F") ? 0 : 1));
  tdbNascimento->setText(dataTexto(rs.value("cf_nascimento")));
  tdbLimite->setText(vb::Format(rs.value("cf_limite").isNull() ? QVariant(0) : rs.value("cf_limite"), kDinheiro));
  chkDesab->setChecked(NuloTexto(rs.value("cf_desabilitado")) != QLatin1String("N"));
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
  auto maiusc = [](const QLineEdit* e) { return textoOuNulo(e->text().toUpper()); };
  auto como = [](const QLineEdit* e) { return textoOuNulo(e->text()); };
  rs.setValue("cf_docto", tdbNumDocto->texto());
  rs.setValue("cf_tipo_docto", optDocto0->isChecked() ? 0 : 1);
  rs.setValue("cf_nome", tdbNome->text().toUpper());
  rs.setValue("cf_apelido", maiusc(TdbApelido));
  rs.setValue("cf_insest", maiusc(tdbIERG));
  rs.setValue("cf_suframa", maiusc(tdbSuframa));
  rs.setValue("cf_status", cmbStatus->currentData());
  rs.setValue("cf_datacad", dataDe(TdbDataCad));
  rs.setValue("cf_ender", tdbEnder->text().toUpper());
  rs.setValue("cf_bairro", maiusc(tdbBairro));
  auto cep = [](const CaixaMascara* c) {
    return c->valor().isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(c->valor().toInt());
  };
  rs.setValue("cf_cep", cep(TdbCEP));
  rs.setValue("cf_cidade", tdbCidade->text().toUpper());
  rs.setValue("cid_codigo", como(tdbCodCid));
  rs.setValue("cf_uf", cmbUF->currentText().toUpper());
  rs.setValue("cf_endercob", tdbEnderCob->text().toUpper());
  rs.setValue("cf_bairrocob", maiusc(tdbBairroCob));
  rs.setValue("cf_cepcob", cep(tdbCEPCob));
  rs.setValue("cf_cidadecob", tdbCidadeCob->text().toUpper());
  rs.setValue("cf_ufcob", cmbUFCob->currentText().toUpper());
  rs.setValue("cf_enderent", tdbEnderEnt->text().toUpper());
  rs.setValue("cf_bairroent", maiusc(tdbBairroEnt));
  rs.setValue("cf_cepent", cep(tdbCEPEnt));
  rs.setValue("cf_cidadeent", tdbCidadeEnt->text().toUpper());
  rs.setValue("cf_ufent", cmbUFEnt->currentText().toUpper());
  rs.setValue("cf_fone", como(tdbFone));
  rs.setValue("cf_fax", como(tdbFax));
  rs.setValue("cf_celular", como(tdbCelular));
  rs.setValue("cf_email", textoOuNulo(tdbEMail->text().toLower()));
  rs.setValue("cf_localtrab", maiusc(tdbLocal));
  rs.setValue("cf_fonetrab", como(tdbFoneTrab));
  rs.setValue("cf_profissao", maiusc(tdbProfissao));
  rs.setValue("cf_admissao", dataDe(tdbDataAdm));
  rs.setValue("cf_renda", dinheiro(tdbRenda));
  rs.setValue("cf_cnome", maiusc(tdbCNome));
  rs.setValue("cf_ccpf", textoOuNulo(tdbCCPF->texto()));
  rs.setValue("cf_crg", como(tdbCRG));
  rs.setValue("cf_clocal", maiusc(tdbCLocal));
  rs.setValue("cf_cfonetrab", como(tdbCFone));
  rs.setValue("cf_cprof", maiusc(tdbCProfissao));
  rs.setValue("cf_observacao", maiusc(tdbObs));
  rs.setValue("cf_pais", textoOuNulo(Tdbpais->text().trimmed().toUpper()));
  rs.setValue("cf_codigo", textoOuNulo(tdbCodigo->text().trimmed().toUpper()));
  rs.setValue("gru_codigo", cmbGrupo->currentIndex() < 0 ? QVariant(QMetaType(QMetaType::Int)) : cmbGrupo->currentData());
  rs.setValue("cf_enquadra", cmbEnquadra->currentData());
  rs.setValue("cf_sexo", cmbSexo->currentIndex() < 0 ? QVariant(QMetaType(QMetaType::QString))
                                                     : QVariant(cmbSexo->currentIndex() == 0 ? "F" : "M"));
  rs.setValue("cf_nascimento", dataDe(tdbNascimento));
  rs.setValue("cf_limite", dinheiro(tdbLimite));
  rs.setValue("dat_alteracao", ui::clock().today());
  rs.setValue("cf_desabilitado", chkDesab->isChecked() ? "S" : "N");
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

bool frmccrClientes::sonda(const QString& coluna, const QVariant& valor) {
  MensagemStatus(QStringLiteral("Procurando registro..."));
  strSql = QStringLiteral("select cf_docto, cf_status from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where ") + coluna + QStringLiteral(" = ?");
  return abretabela(adoRSAux2, strSql, cnnBanco, 1, {valor});
}

// The refusal of a document or code that the probe found on another party.
void frmccrClientes::jaCadastrado(const char* oque, QWidget* campo) {
  mensagem(QString::fromUtf8(oque) + QStringLiteral(" já cadastrado como ") +
               DescStatusCliFor(short(NuloNumero(adoRSAux2.value(1)))) + QStringLiteral("."),
           "16", titulo("Inclusão"));
  MensagemStatus(QString());
  foca(campo);
}

void frmccrClientes::Incluir() {
  if (!ConsisteCampos()) return;
  const QString docto = tdbNumDocto->texto();
  if (!sonda(QStringLiteral("cf_docto"), docto)) return;
  if (!adoRSAux2.Eof()) {
    jaCadastrado("Documento", tdbNumDocto);
    return;
  }
  const QString codigo = tdbCodigo->text().trimmed().toUpper();
  if (!sonda(QStringLiteral("cf_codigo"), codigo)) return;
  if (!adoRSAux2.Eof()) {
    jaCadastrado("Código", tdbCodigo);
    return;
  }
  ponteiro(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Incluindo registro..."));
  try {
    adoRSAux6.AddNew();
    Setrecord();
    adoRSAux6.Update();
    legenda();  // the count follows the recordset, which now holds the new row
    SSTab1->setCurrentIndex(3);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmccrClientes.incluir"));
    CancelaEdicao(adoRSAux6, 0);
    ProtocoloBotoes::BotoesNavegacao(adoRSAux6);
    ponteiro(ui::vbDefault);
    MensagemStatus(QString());
    mensagem(QStringLiteral("Não foi possível incluir o cliente.") + kQuebra + vb::Err().Description, "16",
             titulo("Inclusão"));
    return;
  }
  ponteiro(ui::vbDefault);
  MensagemStatus(QString());
}

void frmccrClientes::Atualiza() {
  if (!ConsisteCampos()) return;
  const QString docto = tdbNumDocto->texto();
  MensagemStatus(QStringLiteral("Procurando regsitro..."));
  strSql = QStringLiteral("select cf_docto, cf_status from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where cf_docto = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {docto})) return;
  if (adoRSAux2.Eof()) {
    mensagem(QStringLiteral("Cliente não cadastrado."), "16", titulo("Atualiza"));
    MensagemStatus(QString());
    foca(tdbNumDocto);
    return;
  }
  if (!sonda(QStringLiteral("cf_codigo"), tdbCodigo->text().trimmed().toUpper())) return;
  if (!adoRSAux2.Eof() && NuloTexto(adoRSAux2.value(0)) != docto) {
    jaCadastrado("Código", tdbCodigo);
    return;
  }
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

void frmccrClientes::Excluir() {
  mensagem(QStringLiteral("Confirma Exclusão do Cliente?"), "292", titulo("Exclusão"));
  if (strResposta != QLatin1String("6")) return;
  MensagemStatus(QStringLiteral("Excluindo registro..."));
  if (Regras::rgr_excl_clifor(QString::number(intEmpresa), tdbNumDocto->texto())) {
    const QString sql = consultaSql_;
    const QVariantList valores = consultaValores_;
    if (!reabreClientes(sql, valores)) return;
    if (adoRSAux6.Eof()) {
      MensagemStatus(QStringLiteral("Remontando cursor, aguarde ..."));
      if (!reabreClientes(QStringLiteral("select * from ") + NomeTabela(QStringLiteral("clifor")) +
                              QStringLiteral(" where cf_status = ? order by cf_nome"),
                          {99}))
        return;
      Limpar();
      foca(tdbNumDocto);
    } else {
      Display();
    }
  }
  MensagemStatus(QString());
}

// ---- Moves, query and print

void frmccrClientes::Primeiro() { ProtocoloBotoes::regprimeiro(adoRSAux6); }
void frmccrClientes::Anterior() { ProtocoloBotoes::reganterior(adoRSAux6); }
void frmccrClientes::Proximo() { ProtocoloBotoes::regproximo(adoRSAux6); }
void frmccrClientes::Ultimo() { ProtocoloBotoes::regultimo(adoRSAux6); }

void frmccrClientes::Consultar() {
  frmConsulta::Instancia()->PreencheGrid(adoRSAux6, QStringLiteral("Cliente"), QStringLiteral("clifor"),
                                         QStringLiteral("frmccrClientes"));
}

void frmccrClientes::Imprimir() {
  const int resposta = ui::messages().show(QStringLiteral("Imprime relatório resumido?"), 36, QStringLiteral("Clientes"));
  acrCliFor& desenho = acrCliFor::instancia(resposta == 6);
  desenho.setRegistros(&adoRSAux6);
  AbreRelatorio(adoRSAux6, desenho);
}
