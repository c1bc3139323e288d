#include "reports/sales/frmvenRelPos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/layout/ControleScript.h"
#include "common/layout/ExecutaLayout.h"
#include "platform/db/Recordset.h"
#include "platform/script/RecordsetObject.h"
#include "platform/ui/Abridor.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/Dimensiona.h"
#include "reports/sales/acrVendaPos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {
const QString kTodasPos = QStringLiteral("<todas as P.O.S>");
}  // namespace

frmvenRelPos::frmvenRelPos()
    : JanelaRelatorio({QStringLiteral("frmvenRelPos"), QStringLiteral("Relatório de Rezeza por Pos"),
                       {{"chkGera", "0"}, {"chkVendas", "1"}, {"optPeriodo", "1"}, {"optVencimento", "0"}}, false, true}) {
  auto* linha = new QHBoxLayout;
  auto* rotulo = new QLabel(QStringLiteral("POS/Docto: "), this);
  rotulo->setObjectName(QStringLiteral("Label3"));
  cmbPOS = new QComboBox(this);
  cmbPOS->setObjectName(QStringLiteral("cmbPOS"));
  cmbPOS->setToolTip(QStringLiteral("Selecione o POS caso o pagamento tenha sido efetuado por Cartão"));
  linha->addWidget(rotulo);
  linha->addWidget(cmbPOS, 1);
  corpo->addLayout(linha);
  auto* por = new QHBoxLayout;
  optPeriodo = new QRadioButton(QStringLiteral("Por Período"), this);
  optPeriodo->setObjectName(QStringLiteral("optPeriodo"));
  optVencimento = new QRadioButton(QStringLiteral("Por Vencimento"), this);
  optVencimento->setObjectName(QStringLiteral("optVencimento"));
  optPeriodo->setChecked(true);
  por->addWidget(optPeriodo);
  por->addWidget(optVencimento);
  corpo->addLayout(por);
  auto* marcas = new QHBoxLayout;
  chkVendas = new QCheckBox(QStringLiteral("Rezeza"), this);
  chkVendas->setObjectName(QStringLiteral("chkVendas"));
  chkVendas->setToolTip(QStringLiteral("só lista documentos ref. a Nat. Operações de Rezeza"));
  chkVendas->setChecked(true);
  chkGera = new QCheckBox(QStringLiteral("Gera Arquivo txt"), this);
  chkGera->setObjectName(QStringLiteral("chkGera"));
  marcas->addWidget(chkVendas);
  marcas->addWidget(chkGera);
  corpo->addLayout(marcas);
  auto* destino = new QGroupBox(QStringLiteral("Destino"), this);
  destino->setObjectName(QStringLiteral("Frame3"));
  auto* ld = new QHBoxLayout(destino);
  tdbPath = new QLineEdit(destino);
  tdbPath->setObjectName(QStringLiteral("tdbPath"));
  widgets::CaixaCaminho(tdbPath);
  cmdPath = new QPushButton(QStringLiteral("Alterar ..."), destino);
  cmdPath->setObjectName(QStringLiteral("cmdPath"));
  cmdPath->setToolTip(QStringLiteral("alterar caminh do arquivo"));
  ld->addWidget(tdbPath, 1);
  ld->addWidget(cmdPath);
  corpo->addWidget(destino);
  scScript = new ImpPedOrc::ControleScript(this);
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
  connect(cmbPOS, &QComboBox::activated, this, &frmvenRelPos::cmbPOS_Click);
  connect(cmbPOS, &QComboBox::currentIndexChanged, this, &frmvenRelPos::cmbPOS_Click);
  connect(cmdPath, &QPushButton::clicked, this, &frmvenRelPos::cmdPath_Click);
  Encadeia(cmbPOS, cmdImprime);
  Carrega();
}

bool frmvenRelPos::PreencheListas() {
  strSql = "select * from" + NomeTabela("pos") + "where emp_codigo = ? and est_codigo = ? and pos_desabilitado = ?";
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab), QStringLiteral("N")})) return false;
  cmbPOS->clear();
  if (!adoRSAux.Eof()) {
    // A sorted list: the leading "<" puts the all-terminals entry first.
    QList<QPair<QString, int>> pos;
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      pos.append({NuloTexto(adoRSAux.value("pos_descricao")), adoRSAux.value("pos_numero").toInt()});
    std::stable_sort(pos.begin(), pos.end(), [](const auto& a, const auto& b) { return QString::compare(a.first, b.first) < 0; });
    cmbPOS->addItem(kTodasPos, 0);
    for (const auto& [texto, numero] : pos) cmbPOS->addItem(texto, numero);
    cmbPOS->setCurrentIndex(0);
  }
  adoRSAux.Close();
  cmbPOS_Click();
  tdbPath->setText(ui::App::Path() + QStringLiteral("/POS") + ui::clock().today().toString(QStringLiteral("yyMMdd")) +
                   QStringLiteral(".txt"));
  return true;
}

void frmvenRelPos::cmbPOS_Click() {
  chkGera->setChecked(false);
  chkGera->setEnabled(cmbPOS->currentIndex() > 0);
}

void frmvenRelPos::cmdPath_Click() {
  try {
    const QString caminho = tdbPath->text();
    const int barra = caminho.lastIndexOf(QLatin1Char('/'));
    cdConfig_impres.InitDir = barra >= 0 ? caminho.left(barra + 1) : QString();
    cdConfig_impres.FileName = barra >= 0 ? caminho.mid(barra + 1) : caminho;
    cdConfig_impres.Filter = QStringLiteral("Arquivos texto (*.txt)|*.txt");
    cdConfig_impres.DefaultExt = QStringLiteral(".txt");
    cdConfig_impres.Flags = relatorio::CommonDialog::cdlOFNOverwritePrompt;
    if (cdConfig_impres.ShowSave() && !cdConfig_impres.FileName.isEmpty()) tdbPath->setText(cdConfig_impres.FileName);
  } catch (...) {
    // the destination stays as it was
  }
}

bool frmvenRelPos::Exportacao() const { return cmbPOS->currentIndex() > 0 && chkGera->isChecked(); }

void frmvenRelPos::Falha(const QString& descricao, bool doMotor) {
  try {
    GravaLogErro(QStringLiteral("imppedord.imppomat"));
  } catch (...) {
  }
  MensagemStatus(QString());
  ui::screen().setMousePointer(ui::vbDefault);
  const auto& erro = scScript->motor().Error();
  strMensagem = QStringLiteral("Ocorreu um erro na impressão. Não é possível prosseguir!") + QChar(13) + descricao + QChar(13) +
                QStringLiteral("Linha: ") + QString::number(doMotor ? erro.Line : 0) + QStringLiteral(" Coluna: ") +
                QString::number(doMotor ? erro.Column : 0);
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Impressão Matricial");
  Mensagem();
}

void frmvenRelPos::Executa() {
  noMotor_ = false;
  try {
    if (cmbPOS->currentIndex() < 0) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Nenhuma P.O.S na lista."));
    const int pos = cmbPOS->currentData().toInt();
    const bool uma = cmbPOS->currentIndex() > 0;
    QString script;
    if (Exportacao()) {
      strSql = "select pos_scripts from" + NomeTabela("pos") + "where emp_codigo = ? and est_codigo = ? and pos_numero = ?";
      if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab), pos})) return;
      if (adoRSAux.Eof()) {
        strMensagem = QStringLiteral("POS Não cadastrada");
        strBotoes = QStringLiteral("16");
        strTitulo = QStringLiteral("Erro");
        Mensagem();
        MensagemStatus(QString());
        return;
      }
      script = NuloTexto(adoRSAux.value("pos_scripts"));
      adoRSAux.Close();
      if (script.isEmpty() || !QFileInfo(script).isFile()) {
        strMensagem =
            QStringLiteral("O arquivo de script para geração do arquivo não está no local informado na parametrização!");
        strBotoes = QStringLiteral("16");
        strTitulo = QStringLiteral("Erro");
        Mensagem();
        MensagemStatus(QString());
        return;
      }
    }

    const bool nf = LeParametro(6, QStringLiteral("02"), false, QString()) == QLatin1String("N");
    QVariantList valores{int(intEmpresa), int(intEstab), DataValor(tdbPeriodoIni->text()),
                         DataValor(tdbPeriodoFin->text())};
    strSql = QStringLiteral("select a.rec_docto, a.ped_emissao, a.ped_total as total, b.cf_docto, a.ped_entrega, ") +
             (nf ? QStringLiteral("a.ped_nf as ped_numero") : QStringLiteral("a.ped_numero")) +
             ", b.cf_nome, b.cf_codigo, c.cpr_descricao, d.no_descr, e.parc_valor, e.parc_condicao, e.parc_vencto, "
             "e.parc_numero from" +
             NomeTabela("pedidos") + "a," + NomeTabela("clifor") + "b," + NomeTabela("cond_pagto") + "c," +
             NomeTabela("nat_operacao") + "d," + NomeTabela("pedidos_parcelas") + "e where a.emp_codigo = ? and a.est_codigo = ?" +
             (optVencimento->isChecked() ? " and a.ped_emissao is not null and e.parc_vencto between ? and ?"
                                         : " and a.ped_emissao between ? and ?") +
             " and a.cf_docto = b.cf_docto and a.emp_codigo = c.emp_codigo and a.cpr_num = c.cpr_num"
             " and a.emp_codigo = d.emp_codigo and a.ped_natoper = d.no_codigo and a.ped_nocomp = d.no_comp"
             " and a.emp_codigo = e.emp_codigo and a.est_codigo = e.est_codigo and a.ped_numero = e.ped_numero"
             " and a.ped_compl = e.ped_compl and a.ped_tipo = ? and e.parc_condicao = ?";
    valores << QStringLiteral("S") << QStringLiteral("000000003");
    const QString chave = SubStrSQL() + QStringLiteral("(a.rec_docto, 1, 8)");
    if (uma) {
      strSql += " and " + chave + " = ?";
      valores << ZerosEsquerda(pos, 8);
    }
    if (chkVendas->isChecked()) {
      strSql += QStringLiteral(" and d.no_relatorios = ?");
      valores << 1;
    }
    // The instalments without a terminal last, on every engine.
    strSql += " order by " + relatorios::OrdemChave(chave, true) + ", b.cf_nome, b.cf_docto";
    if (!AbreConsulta(valores)) return;
    if (!Exportacao()) {
      Mostra(acrVendaPos::instancia(), static_cast<const relatorios::JanelaPeriodo*>(this));
      return;
    }
    Exporta(script);
  } catch (const std::exception& e) {
    if (!Cancelado(e)) {
      vb::Err().Set(e);
      Falha(vb::Err().Description, noMotor_);
    }
  }
  noMotor_ = false;
}

void frmvenRelPos::Exporta(const QString& script) {
  MensagemStatus(QStringLiteral("Lendo layout externo..."));
  scScript->motor().Reset();
  const QVariant rs = script::RecordsetObject::wrap(adoRSRelatorio);
  QVariantList argumentos{varTextoLayout, rs};
  struct Solta {
    QVariant rs;
    ~Solta() {
      if (auto o = script::RecordsetObject::of(rs)) o->detach();
    }
  } solta{rs};
  noMotor_ = true;
  ImpPedOrc::ExecutaLayout(scScript->motor(), script, QStringLiteral("ImpPOMat"), argumentos, false);
  noMotor_ = false;
  varTextoLayout = argumentos.value(0);

  const QString destino = tdbPath->text();
  QFile arquivo(destino);
  if (destino.isEmpty() || !arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw vb::Error(75, QStringLiteral("Erro de acesso ao caminho/arquivo: ") + destino);
  const QByteArray bytes = vb::toCp1252(NuloTexto(varTextoLayout)) + QByteArrayLiteral("\r\n");
  if (arquivo.write(bytes) != bytes.size()) throw vb::Error(75, QStringLiteral("Erro de gravação: ") + destino);
  arquivo.close();
  MensagemStatus(QString());
  ui::screen().setMousePointer(ui::vbDefault);
  strMensagem = QStringLiteral("Arquivos Gerado com sucesso!") + QChar(13) + QStringLiteral("Deseja Abrir o Arquivo ?");
  strBotoes = QStringLiteral("68");
  strTitulo = QStringLiteral("Confirmação");
  Mensagem();
  if (strResposta != QLatin1String("6")) return;
  ui::abridor().abre(destino);
}
