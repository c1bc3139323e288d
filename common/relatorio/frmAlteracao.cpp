#include "common/relatorio/frmAlteracao.h"
#include "common/ParamChaves.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "common/relatorio/Relatorio.h"
#include "common/relatorio/Zelto_Upd_Common.h"
#include "common/relatorio/acrAlteracao.h"
#include "common/relatorio/xaLista.h"
#include "platform/ui/App.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Dates.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kTodasDatas = QStringLiteral("<> Todas as Datas");
const QString kTodosModulos = QStringLiteral("<Todos os Módulos>");
const QString kLendo = QStringLiteral("Lendo Header de Arquivo ...");
constexpr int kTextoMax = 2000;

// Fields by column (counted from 1), trimmed.
QString campo(const QString& linha, int coluna, int largura = -1) {
  return linha.mid(coluna - 1, largura).trimmed();
}

// The lines of the change file up to its end: the end marker "FIM", the first empty line
// or the end of the file.
QStringList ateOFim(const QStringList& linhas) {
  QStringList r;
  for (const QString& l : linhas) {
    if (l.isEmpty() || l.left(3) == QStringLiteral("FIM")) break;
    r << l;
  }
  return r;
}

bool mesmaData(const QString& daLinha, const QString& escolhida) {
  const auto a = vb::parseDate(daLinha), b = vb::parseDate(escolhida);
  if (a && b) return a->date() == b->date();
  // Texts that are no dates match only as they are written.
  return daLinha.trimmed() == escolhida.trimmed();
}

}  // namespace

frmAlteracao::frmAlteracao(QWidget* parent, acrAlteracao* relatorio)
    : QDialog(parent), relatorio_(relatorio ? relatorio : &acrAlteracao::instancia()) {
  setObjectName(QStringLiteral("frmAlteracao"));
  setWindowTitle(QStringLiteral("Relatório de Alterações do Sistema"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Label1 = new QLabel(QStringLiteral("Data"), Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  cmbData = new QComboBox(Frame1);
  cmbData->setObjectName(QStringLiteral("cmbData"));
  cmbData->setEditable(true);
  cmbData->setInsertPolicy(QComboBox::NoInsert);
  Label2 = new QLabel(QStringLiteral("Módulo"), Frame1);
  Label2->setObjectName(QStringLiteral("Label2"));
  cmbModulo = new QComboBox(Frame1);
  cmbModulo->setObjectName(QStringLiteral("cmbModulo"));
  cmbModulo->setEditable(true);
  cmbModulo->setInsertPolicy(QComboBox::NoInsert);
  auto* grade = new QGridLayout(Frame1);
  grade->addWidget(Label1, 0, 0);
  grade->addWidget(cmbData, 0, 1);
  grade->addWidget(Label2, 1, 0);
  grade->addWidget(cmbModulo, 1, 1);
  grade->setColumnStretch(1, 1);

  cmdOK = new QPushButton(QStringLiteral("Continua"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setToolTip(QStringLiteral("imprime"));
  cmdOK->setAutoDefault(false);
  cmdCancela = new QPushButton(QStringLiteral("Fechar"), this);
  cmdCancela->setObjectName(QStringLiteral("cmdCancela"));
  cmdCancela->setToolTip(QStringLiteral("fecha janela"));
  cmdCancela->setAutoDefault(false);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(cmdOK);
  botoes->addWidget(cmdCancela);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addLayout(botoes);
  setFixedSize(360, 150);

  connect(cmdOK, &QPushButton::clicked, this, &frmAlteracao::cmdOK_Click);
  connect(cmdCancela, &QPushButton::clicked, this, &frmAlteracao::cmdCancela_Click);
}

void frmAlteracao::Mostra(QWidget* parent) {
  frmAlteracao janela(parent);
  if (!janela.Form_Load()) return;
  relatorio::ExibeModal(janela);
}

QString frmAlteracao::ModuloDoPrograma() {
  QString nome = ui::App::EXEName();
  if (nome.startsWith(QStringLiteral("Vesk"), Qt::CaseInsensitive)) nome = nome.mid(4);
  nome = nome.left(20).trimmed();
  // The module list names the two programs by their areas.
  if (nome.compare(QStringLiteral("Vendas"), Qt::CaseInsensitive) == 0) return QStringLiteral("Rezeza");
  if (nome.compare(QStringLiteral("Cadastros"), Qt::CaseInsensitive) == 0) return QStringLiteral("Vuzadurad");
  return nome;
}

bool frmAlteracao::Form_Load() {
  if (const QScreen* tela = screen()) {
    const QRect area = tela->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + 5000 / 15);
  }
  cmbModulo->clear();
  cmbModulo->addItems({kTodosModulos, "Bancos", "Vuzadurad", "Caixa", "Estoque", "Geral", "Pagar", "Pneus", "Receber",
                       QStringLiteral("Relatórios"), "Sngpc", "Terminal", "Rezeza"});
  cmbModulo->setEditText(ModuloDoPrograma());

  const QString atualiza = Param::LeParametro(Param::ArquivoAtualizaDat, true);
  if (atualiza.isEmpty()) {
    fechou_ = true;
    reject();
    return false;
  }
  xaLista.ReDim(1, 0, 0, 4);
  const QStringList linhas = Zelto_Upd_Common::LeArquivoAtualiza(atualiza);
  arquivo_ = QString(linhas[4] + QStringLiteral("\\Alteracao.txt")).replace(u'\\', u'/');
  if (!QFileInfo(arquivo_).isFile()) {
    strMensagem = QStringLiteral("Arquivo não localizado, Verificar o parâmetro 0/47 do módulo Geral");
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Arquivo de Alteração");
    FuncoesDiv::Mensagem();
    ui::screen().setMousePointer(ui::vbDefault);
    fechou_ = true;
    reject();
    return false;
  }
  FuncoesDiv::MensagemStatus(kLendo);
  cmbData->clear();
  cmbData->addItem(kTodasDatas);
  QString ultima;  // starts empty: leading lines without a date add no entry
  for (const QString& l : linhasDoArquivo()) {
    const QString data = campo(l, 1, 10);
    if (data != ultima) {
      cmbData->addItem(data);
      ultima = data;
    }
  }
  cmbData->setCurrentIndex(0);
  return true;
}

QStringList frmAlteracao::linhasDoArquivo() const { return ateOFim(Zelto_Upd_Common::LeLinhas(arquivo_)); }

void frmAlteracao::cmdOK_Click() {
  xaLista.ReDim(1, 0, 0, 4);
  FuncoesDiv::MensagemStatus(kLendo);
  const QString modulo = cmbModulo->currentText();
  const QString data = cmbData->currentText();
  const bool todosModulos = modulo == kTodosModulos;
  const bool todasDatas = data == kTodasDatas;
  const QString moduloMaiusculo = modulo.toUpper();
  for (const QString& l : linhasDoArquivo()) {
    const QString mod = campo(l, 21, 10);
    if (!todosModulos && mod != moduloMaiusculo) continue;
    const QString dia = campo(l, 1, 10);
    if (!todasDatas && !mesmaData(dia, data)) continue;
    const int linha = xaLista.AppendRow();
    xaLista.setValue(linha, 0, dia);
    xaLista.setValue(linha, 1, campo(l, 13, 6));
    xaLista.setValue(linha, 2, mod);
    xaLista.setValue(linha, 3, campo(l, 43, kTextoMax));
  }
  FuncoesDiv::AbreRelatorioLista(xaLista, *relatorio_);
}

void frmAlteracao::cmdCancela_Click() { reject(); }

void frmAlteracao::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && (e->modifiers() & Qt::ShiftModifier) && (e->modifiers() & Qt::ControlModifier)) {
    ui::messages().show(QStringLiteral("(frmAlteracao) / Geral"), 64, QStringLiteral("Nome do form e Módulo"));
    return;
  }
  QDialog::keyPressEvent(e);
}
