#include "masterdata/cadastro/CadastroPadrao.h"

#include "common/shell/Formularios.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/frmConsulta.h"
#include "common/relatorio/Relatorio.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "masterdata/cadastro/acrListaCadastro.h"
#include "common/janelas/uscQuadel.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/Dimensiona.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpressionValidator>

using namespace FuncoesDiv;
using Cadastro::Escopo;
using Cadastro::RegraDesabilitado;
using Cadastro::Roteamento;
using Cadastro::TipoChave;

namespace Cadastro {

void TitulosTabela(Textos& t, const QString& tabela) {
  t.tituloInclusao = QStringLiteral("Inclusão Tabela ") + tabela;
  t.tituloAtualiza = QStringLiteral("Atualiza Tabela ") + tabela;
  t.tituloProcura = QStringLiteral("Procura Tabela ") + tabela;
  t.tituloExclusao = QStringLiteral("Exclusão Tabela ") + tabela;
}

}  // namespace Cadastro

namespace {

// A message line break: a line feed, then a carriage return.
const QString kQuebraCadastro = QString(QChar(10)) + QChar(13);
const QString kAcerteCadastro = QStringLiteral("Acerte e tente novamente!");
const QString kSemLinhasCadastro = QStringLiteral("Não existem linhas para esta condição.");

void ponteiro(int p) { ui::screen().setMousePointer(p); }

const QString& ou(const QString& proprio, const QString& familia) { return proprio.isEmpty() ? familia : proprio; }

// A stored value against a typed one: texts as texts, numbers as numbers.
bool iguais(const QVariant& guardado, const QVariant& digitado) {
  if (vb::IsNull(guardado) || !guardado.isValid()) return false;
  if (digitado.typeId() == QMetaType::QString) return guardado.toString() == digitado.toString();
  bool ok = false;
  const double g = guardado.toDouble(&ok);
  return ok && g == digitado.toDouble();
}

}  // namespace

// ---- The disabled check box

void CaixaDesabilitado::mostra(const QVariant& flag, RegraDesabilitado regra, Cadastro::FlagNulo nulo) {
  const QString s = vb::IsNull(flag) || !flag.isValid() ? QString() : flag.toString();
  if (s.trimmed().isEmpty() && nulo != Cadastro::FlagNulo::SemValor) {
    setTristate(false);
    setCheckState(nulo == Cadastro::FlagNulo::Marcado ? Qt::Checked : Qt::Unchecked);
    return;
  }
  if (s.trimmed().isEmpty() && regra != RegraDesabilitado::MarcadoSalvoNVazioIncluso) {
    setTristate(true);
    setCheckState(Qt::PartiallyChecked);
    return;
  }
  setTristate(false);
  const bool marcado = regra == RegraDesabilitado::MarcadoSoS ? s == QLatin1String("S") : s != QLatin1String("N");
  setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void CaixaDesabilitado::limpa() {
  setTristate(false);
  setCheckState(Qt::Unchecked);
}

std::optional<QString> CaixaDesabilitado::valor() const {
  if (checkState() == Qt::PartiallyChecked) return std::nullopt;
  return isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

void CaixaDesabilitado::nextCheckState() {
  // From "no value" the user's first click ticks; from then on it toggles.
  if (checkState() == Qt::PartiallyChecked) {
    setTristate(false);
    setCheckState(Qt::Checked);
    return;
  }
  QCheckBox::nextCheckState();
}

// ---- The window

CadastroPadrao::CadastroPadrao(Cadastro::Membro membro, QWidget* pai) : QWidget(pai), m_(std::move(membro)) {
  setObjectName(m_.janela);
  setWindowTitle(m_.legenda);
  setProperty("Tag", QString());
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

  QFont negrito = font();
  negrito.setBold(true);
  QPalette azul = palette();
  azul.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
  auto destaca = [&](QWidget* w) {
    w->setFont(negrito);
    w->setPalette(azul);
  };

  auto* grade = new QGridLayout(this);
  grade->setSizeConstraint(QLayout::SetMinimumSize);
  int linha = 0;
  quadelresa = nullptr;
  if (m_.escopo != Escopo::Tabela || m_.seletor) {
    quadelresa = new uscQuadel(this);
    grade->addWidget(quadelresa, linha++, 0, 1, 2);
  }
  lblChave = new QLabel(m_.rotuloChave, this);
  lblChave->setObjectName(QStringLiteral("lblChave"));
  chave = new QLineEdit(this);
  chave->setObjectName(m_.caixaChave);
  chave->setMaxLength(m_.digitos);
  if (!m_.mascaraChave.isEmpty()) chave->setInputMask(m_.mascaraChave);
  if (m_.tipoChave == TipoChave::Numero) {
    chave->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(m_.digitos)), chave));
    chave->setAlignment(Qt::AlignRight);
    chave->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * (m_.digitos + 3) + 12);
  }
  lblChave->setBuddy(chave);
  grade->addWidget(lblChave, linha, 0);
  grade->addWidget(chave, linha++, 1, Qt::AlignLeft);

  lblDescricao = new QLabel(m_.rotuloDescricao, this);
  lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
  descricao = new QLineEdit(this);
  descricao->setObjectName(m_.caixaDescricao);
  descricao->setMaxLength(m_.tamanhoDescricao);
  const int largura = m_.tamanho.width() > 0 ? m_.tamanho.width() / 15 : 465;
  descricao->setMinimumWidth(qMax(200, largura - 110));
  lblDescricao->setBuddy(descricao);
  grade->addWidget(lblDescricao, linha, 0);
  grade->addWidget(descricao, linha++, 1);

  campos_ = new QGridLayout;
  grade->addLayout(campos_, linha++, 0, 1, 2);

  chkDesab = new CaixaDesabilitado(m_.legendaDesabilitado, this);
  chkDesab->setObjectName(QStringLiteral("chkDesab"));
  grade->addWidget(chkDesab, linha++, 0, 1, 2);

  for (QWidget* w : {static_cast<QWidget*>(lblChave), static_cast<QWidget*>(lblDescricao), static_cast<QWidget*>(chkDesab)})
    destaca(w);
  chave->installEventFilter(this);
  chkDesab->installEventFilter(this);
  if (m_.colunaDescricao.isEmpty()) {
    lblDescricao->hide();
    descricao->hide();
  }
  if (m_.colunaDesabilitado.isEmpty()) chkDesab->hide();
}

CadastroPadrao::~CadastroPadrao() = default;

void CadastroPadrao::Form_Load() {
  ProtocoloBotoes::Participa(this, &adoRSCadastro,
                             m_.roteamento == Roteamento::AoPressionar ? ProtocoloBotoes::Completa
                                                                       : ProtocoloBotoes::SemTeclas);
  if (m_.roteamento == Roteamento::AoSoltar) qApp->installEventFilter(this);
  if (quadelresa) {
    quadelresa->setConexao(&cnnBanco);
    quadelresa->setESQL(strBanco == QLatin1String("SQLServer"));
    quadelresa->setCodigo(intEmpresa);
  }
  Reabre();
}

bool CadastroPadrao::Reabre() {
  MensagemStatus(QStringLiteral("Abrindo tabela..."));
  QVariantList valores;
  strSql = consultaAbertura(valores, false);
  if (!abre(strSql, valores)) return false;
  legenda();
  ProtocoloBotoes::BotoesNavegacao(adoRSCadastro);
  MensagemStatus(QString());
  if (adoRSCadastro.Eof() || !m_.mostraAoAbrir)
    Limpar();
  else
    Display();
  return true;
}

// ---- Keys, scope and key of the typed row

CadastroPadrao::Chave CadastroPadrao::escopo() const {
  Chave c;
  if (m_.escopo != Escopo::Tabela) c << Par(QStringLiteral("emp_codigo"), int(intEmpresa));
  if (m_.escopo == Escopo::EmpresaEstab) c << Par(QStringLiteral("est_codigo"), int(intEstab));
  return c << EscopoProprio();
}

CadastroPadrao::Chave CadastroPadrao::chaveDigitada() const {
  return escopo() << Par(m_.colunaChave, valorChave()) << ChaveComplementar();
}

QStringList CadastroPadrao::igualdades(const Chave& c, QVariantList& valores) {
  QStringList partes;
  for (const Par& p : c) {
    partes << p.first + QStringLiteral(" = ?");
    valores << p.second;
  }
  return partes;
}

QString CadastroPadrao::onde(const QStringList& condicoes) {
  return condicoes.isEmpty() ? QString() : QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
}

QString CadastroPadrao::condicao(const Chave& c, QVariantList& valores) { return onde(igualdades(c, valores)); }

QString CadastroPadrao::consultaAbertura(QVariantList& valores, bool ordemEscopo) const {
  QStringList ordem;
  if (!m_.ordem.isEmpty()) {
    ordem << m_.ordem;
  } else {
    if (ordemEscopo)
      for (const Par& p : escopo()) ordem << p.first;
    ordem << m_.colunaChave;
  }
  return QStringLiteral("select * from ") + NomeTabela(m_.tabela) + condicao(escopo(), valores) +
         QStringLiteral(" order by ") + ordem.join(QLatin1Char(','));
}

bool CadastroPadrao::abre(const QString& sql, const QVariantList& valores) {
  if (!abretabela(adoRSCadastro, sql, cnnBanco, 0, valores)) return false;
  consultaSql_ = sql;
  consultaValores_ = valores;
  return true;
}

QVariant CadastroPadrao::valorChave() const {
  if (m_.tipoChave == TipoChave::Texto)
    return m_.chaveMaiuscula ? chave->text().trimmed().toUpper() : chave->text().trimmed();
  return chave->text().trimmed().toLongLong();
}

bool CadastroPadrao::chaveVazia() const {
  if (!m_.mascaraChave.isEmpty()) return !chave->text().contains(QRegularExpression(QStringLiteral("\\d")));
  if (m_.tipoChave == TipoChave::Texto) return chave->text().trimmed().isEmpty();
  return chave->text().trimmed().toLongLong() == 0;
}

bool CadastroPadrao::sonda() {
  QVariantList valores;
  strSql = QStringLiteral("select * from ") + NomeTabela(m_.tabela) + condicao(chaveDigitada(), valores);
  return abretabela(adoRSAux2, strSql, cnnBanco, 1, valores);
}

bool CadastroPadrao::naLinha(const Chave& c) const {
  if (!adoRSCadastro.isOpen() || adoRSCadastro.Eof() || adoRSCadastro.Bof()) return false;
  for (const Par& p : c)
    if (!iguais(adoRSCadastro.value(p.first), p.second)) return false;
  return true;
}

bool CadastroPadrao::localiza(const Chave& c) {
  if (naLinha(c)) return true;
  if (adoRSCadastro.RecordCount() == 0) return false;
  const int antes = adoRSCadastro.AbsolutePosition();
  for (adoRSCadastro.MoveFirst(); !adoRSCadastro.Eof(); adoRSCadastro.MoveNext())
    if (naLinha(c)) return true;
  if (antes > 0) adoRSCadastro.setAbsolutePosition(antes);
  return false;
}

bool CadastroPadrao::vaiPara(const Chave& c) {
  if (localiza(c)) return true;
  // The window's rows (a search, or another company's rows) do not hold it: the scope's do.
  MensagemStatus(QStringLiteral("Abrindo tabela..."));
  QVariantList valores;
  strSql = consultaAbertura(valores, false);
  if (!abre(strSql, valores)) return false;
  return localiza(c);
}

void CadastroPadrao::focaChave() {
  if (chave->isEnabled()) chave->setFocus();
}

void CadastroPadrao::legenda(bool mostra) {
  const QString& t = mostra && !m_.tituloContagemMostra.isEmpty() ? m_.tituloContagemMostra : m_.tituloContagem;
  setWindowTitle(ContaRegistros(adoRSCadastro, t, false));
}

void CadastroPadrao::mensagem(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  Mensagem();
}

void CadastroPadrao::falhou(const std::exception& e, const char* operacao, int cancela) {
  vb::Err().Set(e);
  GravaLogErro(m_.janela + QString::fromLatin1(operacao));
  ponteiro(ui::vbDefault);
  if (cancela < 0) return;
  MensagemStatus(QString());
  try {
    CancelaEdicao(adoRSCadastro, cancela);  // the recordset never keeps an unsaved row
  } catch (const std::exception&) {
  }
}

void CadastroPadrao::salva(bool& emTransacao) {
  adoRSCadastro.Update();
  if (!emTransacao) return;
  GravaDependentes();
  cnnBanco.CommitTrans();
  emTransacao = false;
}

void CadastroPadrao::desfaz(bool emTransacao) {
  if (!emTransacao) return;
  try {
    cnnBanco.RollbackTrans();
    abre(consultaSql_, consultaValores_);
  } catch (const std::exception&) {
  }
}

// ---- Operations

void CadastroPadrao::Limpar() {
  Janelas::LimpaCampos(this);
  chkDesab->limpa();
  LimpaCamposProprios();
  if (quadelresa) quadelresa->setCodigo(intEmpresa);
  ProtocoloBotoes::BotoesNavegacao(adoRSCadastro);
  legenda();
  if (m_.travaChave) chave->setEnabled(true);
  focaChave();
}

bool CadastroPadrao::ConsisteCampos() {
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Consistência");
  if (!ConsisteAntesDaChave()) return false;
  MensagemStatus(m_.textos.statusChave);
  if (chaveVazia()) {
    strMensagem = m_.textos.faltaChave;
    Mensagem();
    focaChave();
    return false;
  }
  if (!ConsisteDepoisDaChave()) return false;
  if (!m_.colunaDescricao.isEmpty()) MensagemStatus(m_.textos.statusDescricao);
  if (!m_.colunaDescricao.isEmpty() && descricao->text().trimmed().isEmpty()) {
    strMensagem = m_.textos.faltaDescricao;
    Mensagem();
    descricao->setFocus();
    return false;
  }
  if (!ConsisteCamposProprios()) return false;
  MensagemStatus(QString());
  return true;
}

void CadastroPadrao::Incluir() {
  if (!ConsisteCampos()) return;
  MensagemStatus(QStringLiteral("Procurando registro..."));
  if (!SondasProprias(true) || !sonda()) return;
  if (!adoRSAux2.Eof()) {
    mensagem(m_.textos.incluirRecusa, "16", m_.textos.tituloInclusao);
    focaChave();
    return;
  }
  bool emTransacao = false;
  try {
    ponteiro(ui::vbHourglass);
    MensagemStatus(QStringLiteral("Incluindo registro..."));
    if (m_.transacao) {
      cnnBanco.BeginTrans();
      emTransacao = true;
    }
    adoRSCadastro.AddNew();
    Setrecord();
    salva(emTransacao);
    Limpar();
    ponteiro(ui::vbDefault);
    MensagemStatus(QString());
    focaChave();
  } catch (const std::exception& e) {
    falhou(e, ".Incluir", 0);
    desfaz(emTransacao);
    mensagem(m_.textos.incluirFalha + kQuebraCadastro + vb::Err().Description, "16",
             ou(m_.textos.tituloInclusaoFalha, m_.textos.tituloInclusao));
  }
}

void CadastroPadrao::Setrecord() {
  db::Recordset& rs = adoRSCadastro;
  if (rs.EditMode() == db::adEditAdd)
    for (const Par& p : escopo()) rs.setValue(p.first, p.second);
  rs.setValue(m_.colunaChave, valorChave());
  for (const Par& p : ChaveComplementar()) rs.setValue(p.first, p.second);
  if (!m_.colunaDescricao.isEmpty()) rs.setValue(m_.colunaDescricao, descricao->text().toUpper());
  if (!m_.colunaData.isEmpty()) rs.setValue(m_.colunaData, ui::clock().today());
  if (const auto flag = chkDesab->valor(); flag && !m_.colunaDesabilitado.isEmpty()) rs.setValue(m_.colunaDesabilitado, *flag);
  GravaCamposProprios(rs);
}

void CadastroPadrao::Procurar() {
  if (!PodeProcurar()) return;
  try {
    ponteiro(ui::vbHourglass);
    MensagemStatus(m_.textos.statusProcura);
    QVariantList valores;
    QStringList condicoes = igualdades(escopo(), valores);
    QString texto = m_.procuraComoDigitada ? descricao->text() : descricao->text().trimmed();
    if (texto.trimmed().isEmpty() || (m_.asteriscoTodos && texto.trimmed() == QLatin1String("*"))) texto.clear();
    if (m_.procuraPelaChave && !chaveVazia()) {
      condicoes << m_.colunaChave + QStringLiteral(" = ?");
      valores << valorChave();
    }
    if (!texto.isEmpty() && !m_.colunaDescricao.isEmpty()) {
      // Typed without accents, in any case.
      condicoes << TextoBuscaSQL(m_.colunaDescricao) + QStringLiteral(" like ?");
      valores << QStringLiteral("%") + TextoBusca(texto) + QStringLiteral("%");
    }
    CondicoesProprias(condicoes, valores);
    strSqlProcura = QStringLiteral("select * from ") + NomeTabela(m_.tabela) + onde(condicoes) +
                    QStringLiteral(" order by ") + ou(m_.ordem, m_.colunaChave);
    MensagemStatus(QStringLiteral("Abrindo tabela..."));
    if (!abre(strSqlProcura, valores)) return;
    MensagemStatus(QString());
    if (!adoRSCadastro.Eof()) {
      Display();
      ponteiro(ui::vbDefault);
      return;
    }
    ponteiro(ui::vbDefault);
    mensagem(kSemLinhasCadastro, "64", m_.textos.tituloProcura);
    ProtocoloBotoes::BotoesNavegacao(adoRSCadastro);
    legenda(true);
  } catch (const std::exception& e) {
    falhou(e, ".Procurar", -1);
    mensagem(QStringLiteral("As informações para procura não são válidas.") + kQuebraCadastro + kAcerteCadastro + kQuebraCadastro +
                 vb::Err().Description,
             "32", ou(m_.textos.tituloProcuraFalha, m_.textos.tituloProcura));
    Limpar();
    focaChave();
  }
}

void CadastroPadrao::Display() {
  db::Recordset& rs = adoRSCadastro;
  if (!rs.isOpen() || rs.Eof() || rs.Bof()) {
    Limpar();
    return;
  }
  if (quadelresa && m_.escopo != Escopo::Tabela)
    quadelresa->setCodigo(short(NuloNumero(rs.value(QStringLiteral("emp_codigo")))));
  chave->setText(NuloTexto(rs.value(m_.colunaChave)));
  if (!m_.colunaDescricao.isEmpty()) descricao->setText(NuloTexto(rs.value(m_.colunaDescricao)));
  if (m_.travaChave) chave->setEnabled(false);
  if (!m_.colunaDesabilitado.isEmpty()) chkDesab->mostra(rs.value(m_.colunaDesabilitado), m_.regraDesabilitado, m_.nuloDesabilitado);
  MostraCamposProprios(rs);
  ProtocoloBotoes::BotoesNavegacao(rs);
  MensagemStatus(QString());
  legenda(true);
}

void CadastroPadrao::Atualiza() {
  if (!ConsisteCampos()) return;
  MensagemStatus(QStringLiteral("Procurando registro..."));
  if (!SondasProprias(false) || !sonda()) return;
  if (adoRSAux2.Eof()) {
    mensagem(m_.textos.atualizarRecusa, "16", m_.textos.tituloAtualiza);
    focaChave();
    return;
  }
  bool emTransacao = false;
  try {
    ponteiro(ui::vbHourglass);
    MensagemStatus(m_.textos.statusAtualiza);
    if (!vaiPara(chaveDigitada())) {
      // Gone since the probe; or the scope's rows could not be read, already reported.
      ponteiro(ui::vbDefault);
      if (adoRSCadastro.isOpen()) {
        mensagem(m_.textos.atualizarRecusa, "16", m_.textos.tituloAtualiza);
        focaChave();
      }
      return;
    }
    if (m_.transacao) {
      cnnBanco.BeginTrans();
      emTransacao = true;
    }
    Setrecord();
    salva(emTransacao);
    if (adoRSCadastro.Eof()) {
      mensagem(kSemLinhasCadastro, "64", m_.textos.tituloProcura);
      Limpar();
      focaChave();
    } else {
      Display();
    }
    ponteiro(ui::vbDefault);
    MensagemStatus(QString());
  } catch (const std::exception& e) {
    falhou(e, ".Atualiza", 1);
    desfaz(emTransacao);
    mensagem(QStringLiteral("A atualização não pode ser efetuada.") + kQuebraCadastro + kAcerteCadastro + kQuebraCadastro + vb::Err().Description,
             "32", ou(m_.textos.tituloAtualizaFalha, m_.textos.tituloAtualiza));
    // The boxes keep what was typed, for the user to correct.
    focaChave();
  }
}

void CadastroPadrao::Excluir() {
  const bool recusa = m_.semLinhaExclusao == Cadastro::SemLinhaExclusao::Recusa;
  bool temLinha = false;
  if (chaveVazia()) {
    if (recusa) {
      mensagem(m_.textos.faltaChave, "64", QStringLiteral("Consistência"));
      focaChave();
      return;
    }
  } else if (naLinha(chaveDigitada())) {
    temLinha = true;
  } else {
    // The question and the deletion are about the row of the typed key: show it first.
    const Chave k = chaveDigitada();
    MensagemStatus(QStringLiteral("Procurando registro..."));
    if (!sonda()) return;
    if (!adoRSAux2.Eof() && vaiPara(k)) {
      Display();
      temLinha = true;
    } else if (!adoRSCadastro.isOpen()) {
      return;
    } else if (recusa) {
      mensagem(m_.textos.atualizarRecusa, "16", m_.textos.tituloExclusao);
      focaChave();
      return;
    } else {
      MensagemStatus(QString());
    }
  }
  mensagem(m_.textos.perguntaExclusao, "292", m_.textos.tituloExclusao);
  if (!temLinha) {
    if (m_.semLinhaExclusao == Cadastro::SemLinhaExclusao::PerguntaEAvisa)
      mensagem(m_.textos.semLinhaExclusao, "48", m_.textos.tituloSemLinhaExclusao);
    return;
  }
  if (strResposta != QLatin1String("6")) return;
  Cadastro::LinhaExclusao linha{QString::number(intEmpresa), QString::number(intEstab), chave->text().trimmed(),
                                &adoRSCadastro};
  if (!m_.textos.statusExclusao.isEmpty()) MensagemStatus(m_.textos.statusExclusao);
  const bool excluiu = m_.exclusao && m_.exclusao(linha);
  if (!m_.textos.statusExclusao.isEmpty()) MensagemStatus(QString());
  if (!excluiu) return;

  if (!abre(consultaSql_, consultaValores_)) return;
  if (!adoRSCadastro.Eof()) {
    adoRSCadastro.MoveFirst();
    Display();
    return;
  }
  MensagemStatus(QStringLiteral("Remontando cursor, aguarde ..."));
  QVariantList valores;
  strSql = consultaAbertura(valores, true);
  if (!abre(strSql, valores)) return;
  MensagemStatus(QString());
  Limpar();
  focaChave();
}

void CadastroPadrao::Proximo() { ProtocoloBotoes::regproximo(adoRSCadastro); }
void CadastroPadrao::Ultimo() { ProtocoloBotoes::regultimo(adoRSCadastro); }
void CadastroPadrao::Primeiro() { ProtocoloBotoes::regprimeiro(adoRSCadastro); }
void CadastroPadrao::Anterior() { ProtocoloBotoes::reganterior(adoRSCadastro); }

void CadastroPadrao::Imprimir() {
  if (m_.lista.nome.isEmpty()) return;
  acrListaCadastro& desenho = acrListaCadastro::instancia(m_.lista);
  desenho.setRegistros(&adoRSCadastro);
  AbreRelatorio(adoRSCadastro, desenho);
}

void CadastroPadrao::Consultar() {
  frmConsulta::Instancia()->PreencheGrid(adoRSCadastro, m_.consultaTitulo, m_.consultaLayout, m_.janela);
}

void CadastroPadrao::ProximoNumero() {
  if (m_.tipoChave != TipoChave::Numero || !chave->isEnabled()) return;
  // Within the scope and the rest of a composite key (an establishment's company).
  QVariantList valores;
  const Chave dentro = m_.proximoNoComplemento ? escopo() << ChaveComplementar() : escopo();
  const QStringList condicoes = igualdades(dentro, valores);
  QStringList colunas;
  for (const Par& p : dentro) colunas << p.first;
  const QString tabela = m_.tabelaProximo.isEmpty() ? m_.tabela : m_.tabelaProximo;
  const QString coluna = m_.colunaProximo.isEmpty() ? m_.colunaChave : m_.colunaProximo;
  colunas << coluna;
  const QString n = QString::number(
      ProximoCodigo(tabela, coluna, colunas.join(QStringLiteral(", ")), condicoes.join(QStringLiteral(" and ")), valores));
  if (n.size() > m_.digitos) {
    // The box cannot hold it: proposing a cut number would name another row.
    mensagem(QStringLiteral("O próximo número (%1) não cabe no campo, de %2 dígitos.").arg(n).arg(m_.digitos), "64",
             m_.textos.tituloInclusao);
    return;
  }
  chave->setText(n);
}

// ---- Events

namespace {

// The member's fields under the key and the description: short boxes keep the width of
// their text, long boxes and lists fill the column, and every label of the window shares
// one column, so that each field starts where the description does.
void cadastroDispoeCampos(QGridLayout* grade, QGridLayout* campos) {
  int rotulos = 0;
  for (QGridLayout* g : {grade, campos})
    for (int i = 0; i < g->count(); ++i) {
      int linha, coluna, linhas, colunas;
      g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
      QLayoutItem* item = g->itemAt(i);
      QWidget* w = item->widget();
      if (!w) continue;
      if (coluna == 0 && colunas == 1) rotulos = qMax(rotulos, w->sizeHint().width());
      if (g != campos || coluna == 0) continue;
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const bool curta = widgets::DimensionaCaixa(e, 20, 60);  // a 60-character name whole
        if (coluna == 1) item->setAlignment(curta ? Qt::AlignLeft : Qt::Alignment());
      } else if (auto* lista = qobject_cast<QComboBox*>(w)) {
        widgets::DimensionaLista(lista);
      }
    }
  grade->setColumnMinimumWidth(0, rotulos);
  campos->setColumnMinimumWidth(0, rotulos);
  campos->setColumnStretch(1, 1);
  campos->invalidate();
}

}  // namespace

void CadastroPadrao::adicionaCampo(const QString& rotulo, QWidget* w) {
  const int linha = campos_->count() == 0 ? 0 : campos_->rowCount();
  auto* l = new QLabel(rotulo, this);
  l->setBuddy(w);
  campos_->addWidget(l, linha, 0);
  campos_->addWidget(w, linha, 1, Qt::AlignLeft);
}

QLineEdit* CadastroPadrao::caixaTexto(const QString& nome, const QString& rotulo, int tamanho) {
  auto* e = new QLineEdit(this);
  e->setObjectName(nome);
  e->setMaxLength(tamanho);
  return campo(rotulo, e);
}

void CadastroPadrao::enterVaiPara(QWidget* de, QWidget* para) {
  enterPara_.insert(de, para);
  de->installEventFilter(this);
}

bool CadastroPadrao::roteiaSoltura(QObject* o, QKeyEvent* k) {
  QWidget* receptor = qobject_cast<QWidget*>(o);
  if (!receptor || (receptor != this && !isAncestorOf(receptor))) return false;
  // The same release climbing to a parent of the widget that received it first.
  if (k == ultimaTecla_ && ultimoReceptor_ && receptor != ultimoReceptor_ && receptor->isAncestorOf(ultimoReceptor_))
    return false;
  ultimaTecla_ = k;
  ultimoReceptor_ = receptor;
  if (k->isAutoRepeat()) return false;
  short tecla = ProtocoloBotoes::CodigoTecla(k->key());
  if (tecla == 0) return false;
  const bool consumiu = ProtocoloBotoes::ExecutaBotao(QString(), tecla);
  return consumiu || tecla == 0;
}

bool CadastroPadrao::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyRelease && m_.roteamento == Roteamento::AoSoltar)
    return roteiaSoltura(o, static_cast<QKeyEvent*>(e));
  if (o == chave) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) {
      ProximoNumero();
      return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
      ProximoNumero();
      return true;
    }
  } else if (e->type() == QEvent::KeyPress && (o == chkDesab || enterPara_.contains(o))) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      QWidget* para = enterPara_.value(o);
      if (para)
        para->setFocus();
      else
        focaChave();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

bool CadastroPadrao::event(QEvent* e) {
  // As an MDI child: a fixed frame with a close button only.
  if (e->type() == QEvent::ParentChange)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    }
  if (e->type() == QEvent::Show)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      if (auto* grade = qobject_cast<QGridLayout*>(layout())) cadastroDispoeCampos(grade, campos_);
      sub->adjustSize();
      // Taller than the main window's area: as tall as the area, its lists shortened.
      if (QMdiArea* area = sub->mdiArea())
        sub->resize(sub->size().boundedTo(area->viewport()->size()).expandedTo(sub->minimumSizeHint()));
      sub->setFixedSize(sub->size());
      if (QMdiArea* area = sub->mdiArea())
        Formularios::CabeTitulo(sub, windowTitle(), area->viewport()->width() - std::max(sub->x(), 0));
    }
  return QWidget::event(e);
}

void CadastroPadrao::closeEvent(QCloseEvent* e) {
  MensagemStatus(QStringLiteral("Fechando tabela..."));
  if (adoRSCadastro.isOpen()) adoRSCadastro.Close();
  MensagemStatus(QString());
  if (objFormAtivo == this) objFormAtivo = nullptr;
  QWidget::closeEvent(e);
}
