#include "common/relatorio/frmViewer.h"
#include "common/ParamChaves.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/report/Avanco.h"
#include "platform/report/Export.h"
#include "platform/ui/App.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

struct Tool {
  int id;
  const char* caption;
  const char* tip;
};

const Tool kTools[] = {
    {frmViewer::RdfSalvar, "&Rdf", "salva relatório para visualização posterior - formato RDF"},
    {frmViewer::RdfAbrir, "&Abrir-Rdf", "abre relatório - formato RDF"},
    {frmViewer::Rtf, "&Rtf", "exporta relatório para padrão Ritch Text"},
    {frmViewer::Html, "&Html", "exporta relatório para Internet"},
    {frmViewer::Excel, "&Excel", "exporta relatório para planilha eletrônica"},
    {frmViewer::Pdf, "&Pdf", "exporta relatório para arquivo PDF"},
};

constexpr int kCancelouDialogo = 32755;

// A long report's export or printing drives the status bar's progress by its pages and lets the
// windows repaint meanwhile; the status text stays the preview's. The bar goes at the end.
struct AvancoPorPaginas {
  AvancoPorPaginas() { FuncoesDiv::Progresso(0); }
  ~AvancoPorPaginas() {
    report::setAvancoPaginas(std::move(antigo));
    FuncoesDiv::Progresso(101);
  }
  report::AvancoPaginas antigo = report::setAvancoPaginas(
      [](int feitas, int total) { FuncoesDiv::ProgressoAvanca(total > 0 ? 100.0 * feitas / total : 100.0); });
};

}  // namespace

frmViewer::frmViewer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmViewer"));
  setWindowTitle(QStringLiteral("Visualizador de Relatórios"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
  resize(769, 473);  // 11535 x 7095 twips
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  arvViewer = new report::ReportView(this);
  arvViewer->setObjectName(QStringLiteral("arvViewer"));
  layout->addWidget(arvViewer);
  Form_Load();
}

frmViewer::~frmViewer() = default;

void frmViewer::Form_Load() {
  for (const Tool& t : kTools) {
    QAction* a = arvViewer->addTool(t.id, QString::fromUtf8(t.caption), QString::fromUtf8(t.tip));
    a->setObjectName(QStringLiteral("tool%1").arg(t.id));
  }
  connect(arvViewer, &report::ReportView::toolClicked, this, &frmViewer::arvViewer_ToolbarClick);
  // A printer that fails is reported as the window's own tools' failures are.
  arvViewer->setPrintFrame([this](const std::function<void()>& imprime) {
    trataErro([&] {
      AvancoPorPaginas avanco;
      imprime();
    });
  });
}

void frmViewer::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Maximised; without a window manager to do it, the window takes the screen's free area.
  if (const QScreen* tela = screen()) setGeometry(tela->availableGeometry());
  setWindowState(windowState() | Qt::WindowMaximized);
}

void frmViewer::keyPressEvent(QKeyEvent* e) {
  // Escape closes the preview; the page keys belong to the pages.
  if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) {
    QCoreApplication::sendEvent(arvViewer, e);
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmViewer::RunReport(report::Report& rptNome) {
  report::setDefaultConnection(&cnnBanco);
  rptNome.run();
  source_ = &rptNome;
  arvViewer->setDocument(rptNome.documentPtr());
  setWindowTitle(rptNome.caption());
  tag_ = rptNome.documentName();
  arvViewer->setZoom(report::ReportView::FitWidth);
}

void frmViewer::preparaDialogo(int id) {
  const QString pasta = Param::LeParametro(Param::PastaExportacaoRelatorio).trimmed();
  cdlView.InitDir = pasta.isEmpty() ? ui::App::Path() : pasta;
  switch (id) {
    case RdfSalvar: {
      cdlView.Filter = QStringLiteral("Relatório (*.rdf)|*.rdf");
      cdlView.DefaultExt = QStringLiteral(".rdf");
      cdlView.Flags |= relatorio::CommonDialog::cdlOFNOverwritePrompt;
      const qsizetype ponto = tag_.lastIndexOf(u'.');
      cdlView.FileName = tag_.left(ponto + 1) + QStringLiteral("rdf");
      break;
    }
    case RdfAbrir:
      cdlView.Filter = QStringLiteral("Relatório (*.rdf)|*.rdf");
      cdlView.DefaultExt = QStringLiteral(".rdf");
      break;
    case Rtf:
      cdlView.Filter = QStringLiteral("Rich Text (*.rtf)|*.rtf");
      cdlView.DefaultExt = QStringLiteral(".rtf");
      break;
    case Html:
      cdlView.Filter = QStringLiteral("Html (*.htm)|*.htm");
      cdlView.DefaultExt.clear();
      break;
    case Excel:
      cdlView.Filter = QStringLiteral("Planilha Excel (*.xlsx)|*.xlsx");
      cdlView.DefaultExt.clear();
      break;
    case Pdf:
      cdlView.Filter = QStringLiteral("Arquivo Pdf (*.pdf)|*.pdf");
      cdlView.DefaultExt.clear();
      cdlView.Flags |= relatorio::CommonDialog::cdlOFNOverwritePrompt;
      cdlView.FileName.clear();
      break;
    default:
      break;
  }
}

void frmViewer::arvViewer_ToolbarClick(int id) {
  if (id < RdfSalvar || id > Pdf) return;
  trataErro([&] { executa(id); });
}

// The tools' error trap: the failure is logged and shown, and the window goes on.
void frmViewer::trataErro(const std::function<void()>& passo) {
  try {
    passo();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    FuncoesDiv::GravaLogErro(QStringLiteral("frmViewer.arvViewer_ToolbarClick"));
    if (vb::Err().Number != kCancelouDialogo) {
      strMensagem = "erro número: " + QString::number(vb::Err().Number) + QChar(13) + vb::Err().Description;
      strBotoes = QStringLiteral("16");
      strTitulo = QStringLiteral("OCORREU ERRO NO PROCESSAMENTO");
      FuncoesDiv::Mensagem();
    }
    vb::Err().Clear();
  }
}

void frmViewer::executa(int id) {
  if (id == Rtf) {
    strMensagem = QStringLiteral("Procedimento não recomendado quando existir") + QChar(13) +
                  QStringLiteral("o logotipo da empresa em relatórios com mais de 3 páginas") + QChar(13) + QChar(13) +
                  QStringLiteral("Obs; O padrão Rtf gera coordenadas para cada página de logotipo") + QChar(13) +
                  QStringLiteral("provocando lentidão na exportação.");
    strBotoes = QStringLiteral("48");
    strTitulo = QStringLiteral("EXPORTANDO PÁGINAS");
    FuncoesDiv::Mensagem();
  }
  preparaDialogo(id);
  const bool escolheu = id == RdfAbrir ? cdlView.ShowOpen() : cdlView.ShowSave();
  if (!escolheu || cdlView.FileName.isEmpty()) return;
  const QString arquivo = cdlView.FileName;
  const auto paginas = arvViewer->documentPtr();
  AvancoPorPaginas avanco;
  switch (id) {
    case RdfSalvar:
      if (paginas) report::saveDocument(*paginas, arquivo);
      break;
    case RdfAbrir: {
      source_ = nullptr;
      auto aberto = std::make_shared<report::Document>(report::loadDocument(arquivo));
      arvViewer->setDocument(aberto);
      break;
    }
    case Rtf:
      if (paginas) report::exportRtf(*paginas, arquivo);
      break;
    case Html:
      if (paginas) report::exportHtml(*paginas, arquivo);
      break;
    case Excel:
      if (paginas && paginas->pageCount() > 0) {
        // The workbook is a real .xlsx: a name given with .xls (or none) gets that extension.
        QString nome = arquivo;
        const QString ext = QFileInfo(nome).suffix().toLower();
        if (ext == QStringLiteral("xls"))
          nome += u'x';
        else if (ext.isEmpty())
          nome += QStringLiteral(".xlsx");
        report::exportXlsx(*paginas, nome);
      }
      break;
    case Pdf:
      if (paginas && paginas->pageCount() > 0) report::exportPdf(*paginas, arquivo);
      break;
    default:
      break;
  }
}

void frmViewer::GeraHTML(const QString& NomeArquivo, const QString& Titulo) {
  const qsizetype ponto = NomeArquivo.lastIndexOf(u'.');
  const QString saida = NomeArquivo.left(ponto + 1) + QStringLiteral("html");
  const QString q = QStringLiteral("\"");
  const QString cr = QStringLiteral("\r");
  const QStringList linhas = {
      "<HTML>",
      "<HEAD>",
      "<TITLE>" + Titulo + "</TITLE>",
      "</HEAD>",
      "<BODY>",
      "<Object ID=" + q + "ARViewer1" + q,
      " WIDTH=" + q + "750" + q,
      " HEIGHT=" + q + "400" + q,
      " CLASSID=" + q + "clsid:00C7C2A0-8B82-11D1-8B57-00A0C98CD92B" + q,
      " codebase=" + q + "arview2.cab" + q + ">",
      "</Object>",
      "<Script LANGUAGE=" + q + "VBScript" + q + ">",
      "<!--",
      "Sub Window_onLoad()" + cr,
      "  on error resume next",
      "    ARViewer1.DataPath = " + q + cdlView.FileTitle() + q + cr,
      "End Sub" + cr,
      "-->",
      "</Script>",
      "</BODY>",
      "</HTML>",
  };
  QFile f(saida);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw vb::Error(75, QStringLiteral("Erro de acesso ao caminho/arquivo: %1").arg(saida));
  for (const QString& l : linhas) f.write((l + QStringLiteral("\r\n")).toUtf8());
}
