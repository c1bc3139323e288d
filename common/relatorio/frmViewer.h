#pragma once
// The report viewer: the pages of a design (or of a saved report opened again) with the
// preview control's own tools (table of contents, print, pages, zoom) and six tools of the
// window: save the pages in the saved-report format (".rdf"), open such a file, and export
// to RTF, HTML, Excel (.xlsx) and PDF.

#include "common/relatorio/CommonDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportView.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace report {
class Report;
}

class frmViewer : public QDialog {
  Q_OBJECT
 public:
  enum Ferramenta { RdfSalvar = 100, RdfAbrir = 101, Rtf = 102, Html = 103, Excel = 104, Pdf = 105 };

  explicit frmViewer(QWidget* parent = nullptr);
  ~frmViewer() override;

  // Runs the design and shows its pages; the caption becomes the window's title and the
  // document name the proposal of the save. Errors of the design go to the caller.
  void RunReport(report::Report& rptNome);

  // Writes an HTML page that loads a saved report into a browser's report viewer control.
  void GeraHTML(const QString& NomeArquivo, const QString& Titulo);

  report::ReportView* arvViewer = nullptr;
  relatorio::CommonDialog cdlView;

  // The document name of the design on show (the Tag of the preview control).
  const QString& Tag() const { return tag_; }
  // The design attached, nullptr after a saved report was opened.
  report::Report* source() const { return source_; }
  // The pages on show.
  std::shared_ptr<const report::Document> pages() const { return arvViewer->documentPtr(); }

 public slots:
  void arvViewer_ToolbarClick(int id);

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Form_Load();
  void preparaDialogo(int id);
  void executa(int id);
  void trataErro(const std::function<void()>& passo);

  QString tag_;
  report::Report* source_ = nullptr;
};
