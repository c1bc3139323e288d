#pragma once
// The report-design family: the standard page header (logo, title, firm name, date, time,
// "Pág.:" page / pages) and footer (the design's file name, the program's product name)
// under their standard control names, and the family's steps of ReportStart. Each step
// ignores its own failure, so a missing logo or company leaves that part as designed.

#include "platform/report/Report.h"

#include <QString>
#include <functional>

class RelatorioPadrao : public report::Report {
 public:
  // Whose name the header shows: the company's legal name (lblEmpresa, emp_razao) or the
  // establishment's (lblEstab, est_razao).
  enum class Firma { Empresa, Estab };

  // The sheet a design prints on, chosen once in its constructor. `largura` is the printable
  // width in twips; 0 takes the family's for the sheet: 19.40 cm upright, the sheet's width
  // less half an inch on each side when it lies on its side.
  struct Folha {
    report::Paper papel = report::Paper::Letter;
    report::Orientation orientacao = report::Orientation::Portrait;
    double largura = 0;
  };

  // `arquivo`: the design's file name shown at the foot of the page. The margins and the
  // standard header and footer follow the printable width on the sheet as it lies.
  RelatorioPadrao(const QString& titulo, const QString& arquivo, const Folha& folha, Firma firma = Firma::Empresa);
  // Letter, portrait, `largura` wide (the family's 19.40 cm by default).
  RelatorioPadrao(const QString& titulo, const QString& arquivo, double largura = report::cm(19.40),
                  Firma firma = Firma::Empresa);

  // The standard controls.
  report::Picture* imgLogo = nullptr;
  report::Line* Line3 = nullptr;
  report::Label* acrTlo_Titulo = nullptr;
  report::Label* lblFirma = nullptr;  // named lblEmpresa or lblEstab
  report::Line* Line4 = nullptr;
  report::TextBox* fldData = nullptr;
  report::TextBox* fldHora = nullptr;
  report::Label* lblPag_Relat = nullptr;
  report::TextBox* acrPag_Relat = nullptr;
  report::Label* Label30 = nullptr;
  report::TextBox* Field8 = nullptr;
  report::Line* Line2 = nullptr;
  report::Line* Line1 = nullptr;
  report::Label* Label2 = nullptr;
  report::Label* lblSistema = nullptr;

  // The top of the column captions under the header block, in twips.
  static constexpr double TopoColunas = report::cm(2.04);

  // The printable width in twips, and the sheet.
  double largura() const { return folha_.largura; }
  const Folha& folha() const { return folha_; }

  // The program's product name, as the page footer shows it.
  static QString NomeProduto();

  // The fetch over adoRSRelatorio. At its end (or closed): eof and true.
  static bool Fim(bool& eof);
  // Moves to the next row and reports that data follows.
  static void Avanca(bool& eof);
  // A fetch: at the end eof; else `linha` fills the row and the cursor moves on, or, when it
  // fails (a lookup that could not be opened has told), the data ends there.
  static void Busca(bool& eof, const std::function<bool()>& linha);

 protected:
  // Family steps of ReportStart: the page set-up (the design's paper and orientation), the logo
  // ("\..\logorel.bmp" from the program folder), today's date and the time.
  void InicioPadrao();
  // The firm's name into its label; false when the query could not be opened.
  bool LeEmpresa();
  bool LeEstabelecimento();

  // Every text of the design ends on what a printer prints of the sheet, and a text box of the rows
  // (detail and group bands) that is not right-aligned breaks a value wider than itself onto
  // more lines of its row instead of cutting it: names, descriptions and codes print whole.
  // Amounts (right-aligned) stay on one line. InicioPadrao runs it.
  void CabeNoPapel();

  // The firm's legal name on its line (no wrapping, a smaller font for a long one).
  void firmaNumaLinha(const QString& razao);
  // The title on one line: no wrapping, and its font made smaller (by half points, down to
  // 8) until the caption fits the label.
  void TituloNumaLinha();

  // The family's page footer step.
  virtual void PageFooter_Format();

 private:
  Folha folha_;  // its width worked out
};
