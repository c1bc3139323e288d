#include "customers/JanelaCliFor.h"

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
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace FuncoesDiv;

JanelaCliFor::JanelaCliFor(db::Recordset& registros, Perfil perfil, Gravacao gravacao, QWidget* pai)
    : QWidget(pai), registros_(registros), perfil_(std::move(perfil)), gravacao_(gravacao) {
  setObjectName(perfil_.janela);
  setWindowTitle(perfil_.legenda);
}

void JanelaCliFor::closeEvent(QCloseEvent* e) {
  Form_Unload();
  QWidget::closeEvent(e);
}

void JanelaCliFor::mensagem(const QString& texto, const char* botoes, const QString& tituloMsg) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = tituloMsg;
  Mensagem();
}

void JanelaCliFor::foca(QWidget* w) {
  if (!w) return;
  for (int i = 0; i < SSTab1->count(); ++i)
    if (SSTab1->widget(i)->isAncestorOf(w)) SSTab1->setCurrentIndex(i);
  w->setFocus();
}

QString JanelaCliFor::titulo(const char* operacao) {
  return QString::fromUtf8(operacao) + QStringLiteral(" Tabela clifor");
}

// ---- The window's recordset

void JanelaCliFor::abreInicial() {
  ProtocoloBotoes::Participa(this, &registros_);
  SSTab1->setCurrentIndex(0);
  MensagemStatus(QStringLiteral("Abrindo tabela..."));
  if (!reabreVazio()) return;
  carregaGrades();
  legenda();
  ProtocoloBotoes::BotoesNavegacao(registros_);
  MensagemStatus(QString());
  if (registros_.Eof())
    Limpar();
  else
    Display();
}

bool JanelaCliFor::reabre(const QString& sql, const QVariantList& valores) {
  strSql = sql;
  if (!abretabela(registros_, sql, cnnBanco, 0, valores)) return false;
  consultaSql_ = sql;
  consultaValores_ = valores;
  return true;
}

bool JanelaCliFor::reabreVazio() {
  return reabre(QStringLiteral("select * from ") + NomeTabela(QStringLiteral("clifor")) +
                    QStringLiteral(" where cf_status = ? order by cf_nome"),
                {99});
}

void JanelaCliFor::legenda() { setWindowTitle(ContaRegistros(registros_, perfil_.legenda, false)); }

// ---- Showing and writing

void JanelaCliFor::mascaraCeps(const QString& mascara) {
  CadastroCliFor::MascaraCeps({TdbCEP, tdbCEPCob, tdbCEPEnt}, mascara);
}

void JanelaCliFor::propoePais() {
  if (!paisLigado_) {
    connect(Tdbpais, &QLineEdit::textEdited, this, [this] { paisProposto_ = false; });
    paisLigado_ = true;
  }
  Tdbpais->setText(Clientes::PaisEstabelecimentos);
  paisProposto_ = true;
}

QString JanelaCliFor::parteMaiuscula() const { return perfil_.parte.left(1).toUpper() + perfil_.parte.mid(1); }

bool JanelaCliFor::paisCriterio() const {
  if (paisProposto_ && Tdbpais->text() == Clientes::PaisEstabelecimentos) return false;
  return !Tdbpais->text().trimmed().isEmpty();
}

void JanelaCliFor::mostraComum(const db::Recordset& rs) {
  using clientes_p::dataTexto;
  paisProposto_ = false;
  tdbNumDocto->setTexto(NuloTexto(rs.value("cf_docto")));
  tdbNome->setText(NuloTexto(rs.value("cf_nome")));
  TdbApelido->setText(NuloTexto(rs.value("cf_apelido")));
  tdbIERG->setText(NuloTexto(rs.value("cf_insest")));
  tdbSuframa->setText(NuloTexto(rs.value("cf_suframa")));
  TdbDataCad->setText(dataTexto(rs.value("cf_datacad")));
  tdbEnder->setText(NuloTexto(rs.value("cf_ender")));
  tdbBairro->setText(NuloTexto(rs.value("cf_bairro")));
  const bool brasil = NuloTexto(rs.value("cf_pais")) == QLatin1String("BRASIL");
  mascaraCeps(brasil ? Clientes::MascaraCepBrasil : Clientes::MascaraCepExterior);
  TdbCEP->setTexto(Clientes::FormataCep(rs.value("cf_cep"), brasil));
  tdbCEPCob->setTexto(Clientes::FormataCep(rs.value("cf_cepcob"), brasil));
  tdbCEPEnt->setTexto(Clientes::FormataCep(rs.value("cf_cepent"), brasil));
  tdbCidade->setText(NuloTexto(rs.value("cf_cidade")));
  tdbCodCid->setText(NuloTexto(rs.value("cid_codigo")).trimmed());
  CadastroCliFor::MostraUF(cmbUF, rs.value("cf_uf"));
  tdbEnderCob->setText(NuloTexto(rs.value("cf_endercob")));
  tdbBairroCob->setText(NuloTexto(rs.value("cf_bairrocob")));
  tdbCidadeCob->setText(NuloTexto(rs.value("cf_cidadecob")));
  CadastroCliFor::MostraUF(cmbUFCob, rs.value("cf_ufcob"));
  tdbEnderEnt->setText(NuloTexto(rs.value("cf_enderent")));
  tdbBairroEnt->setText(NuloTexto(rs.value("cf_bairroent")));
  tdbCidadeEnt->setText(NuloTexto(rs.value("cf_cidadeent")));
  CadastroCliFor::MostraUF(cmbUFEnt, rs.value("cf_ufent"));
  tdbFone->setText(NuloTexto(rs.value("cf_fone")));
  tdbFax->setText(NuloTexto(rs.value("cf_fax")));
  tdbCelular->setText(NuloTexto(rs.value("cf_celular")));
  tdbEMail->setText(NuloTexto(rs.value("cf_email")));
  tdbLocal->setText(NuloTexto(rs.value("cf_localtrab")));
  tdbFoneTrab->setText(NuloTexto(rs.value("cf_fonetrab")));
  tdbProfissao->setText(NuloTexto(rs.value("cf_profissao")));
  tdbDataAdm->setText(dataTexto(rs.value("cf_admissao")));
  tdbRenda->setText(vb::Format(rs.value("cf_renda").isNull() ? QVariant(0) : rs.value("cf_renda"),
                               QStringLiteral("###,###,##0.00")));
  tdbCNome->setText(NuloTexto(rs.value("cf_cnome")));
  tdbCCPF->setTexto(NuloTexto(rs.value("cf_ccpf")));
  tdbCRG->setText(NuloTexto(rs.value("cf_crg")));
  tdbCLocal->setText(NuloTexto(rs.value("cf_clocal")));
  tdbCFone->setText(NuloTexto(rs.value("cf_cfonetrab")));
  tdbCProfissao->setText(NuloTexto(rs.value("cf_cprof")));
  tdbObs->setText(NuloTexto(rs.value("cf_observacao")));
  Tdbpais->setText(NuloTexto(rs.value("cf_pais")));
  tdbCodigo->setText(NuloTexto(rs.value("cf_codigo")));
  const QVariant sexo = rs.value("cf_sexo");
  cmbSexo->setCurrentIndex(sexo.isNull() ? -1 : (sexo.toString() == QLatin1String("F") ? 0 : 1));
  tdbNascimento->setText(dataTexto(rs.value("cf_nascimento")));
  chkDesab->setChecked(NuloTexto(rs.value("cf_desabilitado")) != QLatin1String("N"));
}

void JanelaCliFor::gravaComum(db::Recordset& rs) const {
  using namespace clientes_p;
  const Gravacao& g = gravacao_;
  auto maiusc = [](const QLineEdit* e) { return textoOuNulo(e->text().toUpper()); };
  auto como = [](const QLineEdit* e) { return textoOuNulo(e->text()); };
  auto obrigatorio = [&g, maiusc](const QLineEdit* e) {
    return g.obrigatoriosNulos ? maiusc(e) : QVariant(e->text().toUpper());
  };
  auto inscricao = [&g, maiusc, como](const QLineEdit* e) { return g.inscricoesMaiusc ? maiusc(e) : como(e); };
  auto cep = [&g](const CaixaMascara* c) {
    if (!g.cepInteiroNulo) return QVariant(c->valor().toLongLong());
    return c->valor().isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(c->valor().toInt());
  };
  rs.setValue("cf_docto", tdbNumDocto->texto());
  rs.setValue("cf_tipo_docto", optDocto0->isChecked() ? 0 : 1);
  rs.setValue("cf_nome", obrigatorio(tdbNome));
  rs.setValue("cf_apelido", maiusc(TdbApelido));
  rs.setValue("cf_insest", inscricao(tdbIERG));
  rs.setValue("cf_suframa", inscricao(tdbSuframa));
  rs.setValue("cf_status", cmbStatus->currentData());
  rs.setValue("cf_datacad", dataDe(TdbDataCad));
  rs.setValue("cf_ender", obrigatorio(tdbEnder));
  rs.setValue("cf_bairro", maiusc(tdbBairro));
  rs.setValue("cf_cep", cep(TdbCEP));
  rs.setValue("cf_cidade", obrigatorio(tdbCidade));
  rs.setValue("cid_codigo", como(tdbCodCid));
  rs.setValue("cf_uf", cmbUF->currentText().toUpper());
  rs.setValue("cf_endercob", obrigatorio(tdbEnderCob));
  rs.setValue("cf_bairrocob", maiusc(tdbBairroCob));
  rs.setValue("cf_cepcob", cep(tdbCEPCob));
  rs.setValue("cf_cidadecob", obrigatorio(tdbCidadeCob));
  rs.setValue("cf_ufcob", cmbUFCob->currentText().toUpper());
  rs.setValue("cf_enderent", obrigatorio(tdbEnderEnt));
  rs.setValue("cf_bairroent", maiusc(tdbBairroEnt));
  rs.setValue("cf_cepent", cep(tdbCEPEnt));
  rs.setValue("cf_cidadeent", obrigatorio(tdbCidadeEnt));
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
  rs.setValue("cf_ccpf",
              textoOuNulo(g.cpfConjugeDigitos && tdbCCPF->valor().isEmpty() ? QString() : tdbCCPF->texto()));
  rs.setValue("cf_crg", como(tdbCRG));
  rs.setValue("cf_clocal", maiusc(tdbCLocal));
  rs.setValue("cf_cfonetrab", como(tdbCFone));
  rs.setValue("cf_cprof", maiusc(tdbCProfissao));
  rs.setValue("cf_observacao", maiusc(tdbObs));
  rs.setValue("cf_pais", g.paisAparado ? textoOuNulo(Tdbpais->text().trimmed().toUpper()) : maiusc(Tdbpais));
  rs.setValue("cf_codigo", textoOuNulo(tdbCodigo->text().trimmed().toUpper()));
  rs.setValue("gru_codigo", cmbGrupo->currentIndex() < 0 ? QVariant(QMetaType(QMetaType::Int)) : cmbGrupo->currentData());
  rs.setValue("cf_enquadra", cmbEnquadra->currentData());
  rs.setValue("cf_sexo", cmbSexo->currentIndex() < 0 ? QVariant(QMetaType(QMetaType::QString))
                                                     : QVariant(cmbSexo->currentIndex() == 0 ? "F" : "M"));
  rs.setValue("cf_nascimento", dataDe(tdbNascimento));
  rs.setValue("dat_alteracao", ui::clock().today());
  rs.setValue("cf_desabilitado", chkDesab->isChecked() ? "S" : "N");
}

// ---- Inclusion, update and deletion

bool JanelaCliFor::sonda(const QString& coluna, const QVariant& valor) {
  MensagemStatus(QStringLiteral("Procurando registro..."));
  strSql = QStringLiteral("select cf_docto, cf_status from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where ") + coluna + QStringLiteral(" = ?");
  return abretabela(adoRSAux2, strSql, cnnBanco, 1, {valor});
}

// The refusal of a document or code that the probe found on another party.
void JanelaCliFor::jaCadastrado(const char* oque, QWidget* campo, const QString& tituloMsg) {
  mensagem(QString::fromUtf8(oque) + QStringLiteral(" já cadastrado como ") +
               DescStatusCliFor(short(NuloNumero(adoRSAux2.value(1)))) + QStringLiteral("."),
           "16", tituloMsg);
  MensagemStatus(QString());
  foca(campo);
}

void JanelaCliFor::Incluir() {
  if (!ConsisteCampos()) return;
  if (!sonda(QStringLiteral("cf_docto"), tdbNumDocto->texto())) return;
  if (!adoRSAux2.Eof()) return jaCadastrado("Documento", tdbNumDocto, titulo("Inclusão"));
  // A blank code is stored as Null and matches no one (old rows may hold an empty text).
  const QString codigo = tdbCodigo->text().trimmed().toUpper();
  if (!codigo.isEmpty()) {
    if (!sonda(QStringLiteral("cf_codigo"), codigo)) return;
    if (!adoRSAux2.Eof()) return jaCadastrado("Código", tdbCodigo, titulo("Inclusão"));
  }
  clientes_p::ponteiro(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Incluindo registro..."));
  try {
    registros_.AddNew();
    Setrecord();
    registros_.Update();
    aposIncluir();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(perfil_.janela + QLatin1Char('.') + perfil_.logIncluir);
    CancelaEdicao(registros_, 0);
    ProtocoloBotoes::BotoesNavegacao(registros_);
    clientes_p::ponteiro(ui::vbDefault);
    MensagemStatus(QString());
    mensagem(QStringLiteral("Não foi possível incluir o ") + perfil_.parte + QStringLiteral(".") + clientes_p::kQuebra +
                 vb::Err().Description,
             "16", titulo("Inclusão"));
    return;
  }
  clientes_p::ponteiro(ui::vbDefault);
  // The row is stored: the status line says so until the next step writes its own.
  MensagemStatus(parteMaiuscula() + QStringLiteral(" incluído."));
}

bool JanelaCliFor::confereAtualizacao(bool limpaStatus, const char* operacaoCodigo) {
  if (!ConsisteCampos()) return false;
  const QString docto = tdbNumDocto->texto();
  MensagemStatus(QStringLiteral("Procurando regsitro..."));
  strSql = QStringLiteral("select cf_docto, cf_status from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where cf_docto = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {docto})) return false;
  if (adoRSAux2.Eof()) {
    mensagem(parteMaiuscula() + QStringLiteral(" não cadastrado."), "16",
             titulo("Atualiza"));
    if (limpaStatus) MensagemStatus(QString());
    foca(tdbNumDocto);
    return false;
  }
  const QString codigo = tdbCodigo->text().trimmed().toUpper();
  if (codigo.isEmpty()) return true;
  if (!sonda(QStringLiteral("cf_codigo"), codigo)) return false;
  if (!adoRSAux2.Eof() && NuloTexto(adoRSAux2.value(0)) != docto) {
    jaCadastrado("Código", tdbCodigo, titulo(operacaoCodigo));
    return false;
  }
  return true;
}

void JanelaCliFor::Excluir() {
  mensagem(QStringLiteral("Confirma Exclusão do ") + perfil_.parte.left(1).toUpper() + perfil_.parte.mid(1) +
               QStringLiteral("?"),
           "292", titulo("Exclusão"));
  if (strResposta != QLatin1String("6")) return;
  MensagemStatus(QStringLiteral("Excluindo registro..."));
  if (Regras::rgr_excl_clifor(QString::number(intEmpresa), tdbNumDocto->texto())) {
    const QString sql = consultaSql_;
    const QVariantList valores = consultaValores_;
    if (!reabre(sql, valores)) return;
    if (registros_.Eof()) {
      MensagemStatus(QStringLiteral("Remontando cursor, aguarde ..."));
      if (!reabreVazio()) return;
      Limpar();
      foca(tdbNumDocto);
    } else {
      Display();
    }
  }
  MensagemStatus(QString());
}

// ---- Moves, query and print

void JanelaCliFor::Primeiro() { ProtocoloBotoes::regprimeiro(registros_); }
void JanelaCliFor::Anterior() { ProtocoloBotoes::reganterior(registros_); }
void JanelaCliFor::Proximo() { ProtocoloBotoes::regproximo(registros_); }
void JanelaCliFor::Ultimo() { ProtocoloBotoes::regultimo(registros_); }

void JanelaCliFor::Consultar() {
  frmConsulta::Instancia()->PreencheGrid(registros_, perfil_.consulta, QStringLiteral("clifor"), perfil_.janela);
}

void JanelaCliFor::Imprimir() {
  const int resposta = ui::messages().show(QStringLiteral("Imprime relatório resumido?"), 36, QStringLiteral("Clientes"));
  acrCliFor& desenho = acrCliFor::instancia(resposta == 6);
  desenho.setRegistros(&registros_);
  AbreRelatorio(registros_, desenho);
}

// ---- Search

bool JanelaCliFor::filtroStatus() const { return imgNaoFiltro1->isHidden(); }
bool JanelaCliFor::filtroPessoa() const { return imgNaoFiltro3->isHidden(); }

void JanelaCliFor::imgFiltro_Click(int indice) {
  if (indice == 1) imgNaoFiltro1->show();
  if (indice == 3) imgNaoFiltro3->show();
}

void JanelaCliFor::imgNaoFiltro_Click(int indice) {
  if (indice == 1) imgNaoFiltro1->hide();
  if (indice == 3) imgNaoFiltro3->hide();
}

void JanelaCliFor::filtrosComuns(QStringList& cond, QVariantList& valores) const {
  auto branco = [](const QLineEdit* e) { return e->text().trimmed().isEmpty(); };
  // Names and places are compared without their accents and case (the name through its search
  // copy); the code as typed, in capitals.
  enum Comparacao { Codigo, Texto, CopiaBusca };
  auto contem = [&](const char* coluna, const QLineEdit* e, Comparacao como = Texto) {
    if (branco(e)) return;
    const QString c = QStringLiteral("a.") + QString::fromLatin1(coluna);
    if (como == CopiaBusca) cond << c + QStringLiteral("_busca like ?");
    else cond << (como == Texto ? TextoBuscaSQL(c) : c) + QStringLiteral(" like ?");
    valores << (como == Codigo ? QStringLiteral("%") + e->text().toUpper() + QStringLiteral("%") : PadraoBusca(e->text()));
  };
  if (filtroPessoa()) {
    cond << QStringLiteral("a.cf_tipo_docto = ?");
    valores << (optDocto0->isChecked() ? 0 : 1);
  }
  if (tdbNumDocto->valor().toULongLong() != 0) {
    cond << QStringLiteral("a.cf_docto = ?");
    valores << tdbNumDocto->texto();
  }
  contem("cf_nome", tdbNome, CopiaBusca);
  contem("cf_apelido", TdbApelido);
  contem("cf_codigo", tdbCodigo, Codigo);
  if (cmbGrupo->currentIndex() >= 0) {
    cond << QStringLiteral("a.gru_codigo = ?");
    valores << cmbGrupo->currentData();
  }
  contem("cf_ender", tdbEnder);
  contem("cf_bairro", tdbBairro);
  if (TdbCEP->valor().size() == 8) {
    cond << QStringLiteral("a.cf_cep = ?");
    valores << (gravacao_.cepInteiroNulo ? QVariant(TdbCEP->valor().toInt()) : QVariant(TdbCEP->valor().toLongLong()));
  }
  contem("cf_cidade", tdbCidade);
  if (paisCriterio()) contem("cf_pais", Tdbpais);
  if (clientes_p::ufEscolhida(cmbUF)) {
    cond << QStringLiteral("a.cf_uf = ?");
    valores << cmbUF->currentText();
  }
}

void JanelaCliFor::abreProcura(const QString& sql, const QVariantList& valores) {
  strSqlProcura = sql;
  MensagemStatus(QStringLiteral("Abrindo tabela..."));
  if (!reabre(sql, valores)) {
    clientes_p::ponteiro(ui::vbDefault);
    return;
  }
  MensagemStatus(QString());
  if (!registros_.Eof()) {
    Display();
    clientes_p::ponteiro(ui::vbDefault);
    return;
  }
  clientes_p::ponteiro(ui::vbDefault);
  mensagem(clientes_p::kSemLinhas, "64", titulo("Procura"));
  ProtocoloBotoes::BotoesNavegacao(registros_);
  legenda();
}

// ---- Billing page

std::optional<int> JanelaCliFor::estabEscolhido() const {
  if (CmbEstabe->currentIndex() < 0) return std::nullopt;
  return CmbEstabe->currentData().toInt();
}

void JanelaCliFor::semEstabelecimento() {
  for (QComboBox* c : {cmbVendedor, CmbComprador, cmbConvenio}) {
    const QSignalBlocker b(c);
    c->clear();
  }
  for (QListWidget* l : {lstCondicoes, lstCondPag}) {
    const QSignalBlocker b(l);
    l->clear();
  }
}

// ---- Entry aids

void JanelaCliFor::optDocto_Click() {
  tdbNumDocto->setMascara(optDocto0->isChecked() ? Clientes::MascaraCPF : Clientes::MascaraCNPJ);
}

bool JanelaCliFor::tdbNumDocto_Validate() {
  return CadastroCliFor::ConsisteDocumento(tdbNumDocto, optDocto1->isChecked());
}

bool JanelaCliFor::tdbCCPF_Validate() { return CadastroCliFor::ConsisteCpf(tdbCCPF); }

bool JanelaCliFor::tdbCidade_Validate() {
  return CadastroCliFor::ConsisteCidade({tdbCidade, cmbUF, tdbCodCid, Tdbpais});
}

bool JanelaCliFor::focoComum(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    if (o == tdbNumDocto || o == tdbEMail) SSTab1->setCurrentIndex(0);
    if (o == tdbLocal) SSTab1->setCurrentIndex(1);
    return false;
  }
  if (e->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
  const bool deixou = motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason ||
                      motivo == Qt::MouseFocusReason || motivo == Qt::OtherFocusReason;
  if (deixou) {
    bool aceito = true;
    if (o == tdbNumDocto) aceito = tdbNumDocto_Validate();
    if (o == tdbCCPF) aceito = tdbCCPF_Validate();
    if (o == tdbCidade) aceito = tdbCidade_Validate();
    if (aceito) aceito = confereAoSair(o);
    if (!aceito) {
      QPointer<QWidget> campo(static_cast<QWidget*>(o));
      QTimer::singleShot(0, this, [this, campo] {
        if (campo) foca(campo);
      });
    }
  }
  if (o == Tdbpais) Tdbpais_LostFocus();
  return deixou;
}

void JanelaCliFor::Tdbpais_LostFocus() { mascaraCeps(CadastroCliFor::MascaraCepDoPais(Tdbpais->text())); }

void JanelaCliFor::cmdOMesmo_Click() {
  CadastroCliFor::CopiaEndereco({tdbEnder, tdbBairro, TdbCEP, tdbCidade, cmbUF},
                                {tdbEnderCob, tdbBairroCob, tdbCEPCob, tdbCidadeCob, cmbUFCob});
}

void JanelaCliFor::cmdMesmoEnt_Click() {
  CadastroCliFor::CopiaEndereco({tdbEnder, tdbBairro, TdbCEP, tdbCidade, cmbUF},
                                {tdbEnderEnt, tdbBairroEnt, tdbCEPEnt, tdbCidadeEnt, cmbUFEnt});
}

// ---- Building

void JanelaCliFor::montaFones(QGridLayout* g, QWidget* aba, int& linha) {
  using clientes_p::caixa;
  for (QPushButton* mesmo : {cmdOMesmo, cmdMesmoEnt}) mesmo->setAutoDefault(true);
  connect(cmdOMesmo, &QPushButton::clicked, this, [this] { cmdOMesmo_Click(); });
  connect(cmdMesmoEnt, &QPushButton::clicked, this, [this] { cmdMesmoEnt_Click(); });
  tdbFone = caixa(aba, "tdbFone", 15);
  tdbFax = caixa(aba, "tdbFax", 15);
  tdbCelular = caixa(aba, "tdbCelular", 20);
  tdbEMail = caixa(aba, "tdbEMail", 30);
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Fone", tdbFone}, {"Fax", tdbFax}, {"Celular", tdbCelular}, {"e-mail", tdbEMail}}) {
    g->addWidget(clientes_p::rotuloDe(QString::fromUtf8(t), w, aba), linha, 0);
    g->addWidget(w, linha++, 1);
  }
}

QGroupBox* JanelaCliFor::montaConjuge(QWidget* aba) {
  using namespace clientes_p;
  auto* conj = new QGroupBox(QStringLiteral("Cônjuge"), aba);
  auto* gc = new QGridLayout(conj);
  tdbCNome = caixa(conj, "tdbCNome", 50);
  tdbCCPF = mascarada(conj, "tdbCCPF", Clientes::MascaraCPF);
  tdbCRG = caixa(conj, "tdbCRG", 15);
  tdbCLocal = caixa(conj, "tdbCLocal", 50);
  tdbCFone = caixa(conj, "tdbCFone", 15);
  tdbCProfissao = caixa(conj, "tdbCProfissao", 50);
  int r = 0;
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Nome", tdbCNome}, {"CPF", tdbCCPF}, {"RG", tdbCRG}, {"Local de Trabalho", tdbCLocal},
           {"Fone", tdbCFone}, {"Profissão", tdbCProfissao}}) {
    gc->addWidget(rotuloDe(QString::fromUtf8(t), w, conj), r, 0);
    gc->addWidget(w, r++, 1);
  }
  return conj;
}
