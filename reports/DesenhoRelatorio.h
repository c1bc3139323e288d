#pragma once
// The base of the sales report designs: a member of RelatorioPadrao with the
// establishment's name, the period line fldTitulo under the heading, unbound fields filled
// from adoRSRelatorio, and small layout helpers (Arial 8, 0.45 cm lines).

#include "common/relatorio/RelatorioPadrao.h"
#include "reports/DesenhoVendas.h"

#include <utility>
#include <vector>

class DesenhoRelatorio : public RelatorioPadrao {
 public:
  report::TextBox* fldTitulo = nullptr;

 protected:
  DesenhoRelatorio(const QString& titulo, const QString& caption, const QString& arquivo, const Folha& folha = {});

  // The family's start, the period line of the window and the table of contents cleared;
  // false when the establishment could not be read (the period line is then not set).
  bool InicioRelatorio(const relatorios::JanelaPeriodo* janela);
  // A column of the current row of adoRSRelatorio.
  static QVariant Coluna(const char* nome);

  static report::Label& Rotulo(report::Section& s, const char* nome, double left, double top, double width,
                               const QString& texto, bool negrito = false, report::Align a = report::Align::Left);
  static report::TextBox& Caixa(report::Section& s, const char* nome, double left, double top, double width,
                                report::Align a = report::Align::Left, const char* campo = nullptr);
  // A summary of fldTotal, "#,##0.00", right-aligned.
  static report::TextBox& Soma(report::Section& s, const char* nome, double left, double top, double width,
                               report::SummaryType tipo, report::SummaryFunc f = report::SummaryFunc::Sum);
  static void Regua(report::Section& s, const char* nome, double top, double largura);
  void Campos(std::initializer_list<const char*> nomes);

  // The group GroupHeader<n>/GroupFooter<n>, its sections kept in `cabecalho` and `rodape`.
  void Grupo(int n, report::Section*& cabecalho, report::Section*& rodape);
  // A group level's heading: on section `s` the bold label `rotulo` reading `texto` at `left`,
  // and the bold box after it for `campo`.
  struct CabecalhoGrupo {
    report::Section* s;
    const char* rotulo;
    const char* texto;
    const char* campo;
    double left;
  };
  // The heading on its section, `altura` cm high: the label `larguraRotulo` wide and the box
  // `larguraCaixa` wide, both at `topo`; the box named `caixa` (else `campo`).
  report::TextBox& Cabecalho(const CabecalhoGrupo& c, double altura, double topo, double larguraRotulo,
                             double larguraCaixa, const char* caixa = nullptr);
  // A column of a design: its bold heading and the detail box under it, bound to `campo`
  // (the box named `caixa` when set, else `campo`); a left-aligned (text) box grows onto more
  // lines for a value wider than the column (RelatorioPadrao::CabeNoPapel).
  struct ColunaDesenho {
    const char* rotulo;
    const char* titulo;
    const char* campo;
    double left, width;
    bool direita;
    const char* caixa = nullptr;
  };
  // The headings in `cabecalho` at `topo` and the detail (0.45 cm) with one box per column;
  // the headings in order.
  std::vector<report::Label*> Colunas(report::Section& cabecalho, double topo, const ColunaDesenho* cols, int n);
  // A footer of `altura` cm: the bold label right-aligned before a summary of fldTotal at
  // `left`, and the line `regua` at 0.55 cm when named.
  void Rodape(report::Section& s, double altura, const char* rotulo, const QString& texto, double larguraRotulo,
              const char* soma, double left, double width, report::SummaryType tipo, const char* regua = nullptr);
  // The footers of the detail designs, each 0.6 cm with its label (4 cm) before the sum at
  // `left` and the line "<soma>Linha".
  struct RodapeDesenho {
    report::Section* s;
    const char* rotulo;
    const char* texto;
    const char* soma;
    report::SummaryType tipo;
  };
  void Rodapes(std::initializer_list<RodapeDesenho> rodapes, double left, double width);
  // The total and the average of a summary's group footer (1.05 cm): "total" at 0.05 cm and
  // "media" at 0.5 cm, the sums at 3.5 cm, 3.5 cm wide, the line `regua` at 1.0 cm; the
  // total's label and box.
  std::pair<report::Label*, report::TextBox*> TotalMedia(report::Section& s, double left, double larguraRotulo,
                                                         const char* rotuloTotal, const QString& total,
                                                         const char* somaTotal, const char* rotuloMedia,
                                                         const QString& media, const char* somaMedia);
  // fldTotal from the row's "total" and fldAcum with the running total kept in `acumulado`.
  void Acumula(double& acumulado);
};

// A design that reads a window's period (its period line, and what else it asks of the window).
class DesenhoPeriodo : public DesenhoRelatorio {
 public:
  void setJanela(const relatorios::JanelaPeriodo* j) { janela_ = j; }

 protected:
  using DesenhoRelatorio::DesenhoRelatorio;
  const relatorios::JanelaPeriodo* janela_ = nullptr;
};

// A design of one group level inside the report's total: GroupHeader1/GroupFooter1 around
// the report (the header of no height), GroupHeader2/GroupFooter2 the group. Reads a
// window's period.
class DesenhoGrupoTotal : public DesenhoPeriodo {
 public:
  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;
  report::Section* GroupFooter2 = nullptr;

  void ActiveReport_ReportStart() override;

 protected:
  DesenhoGrupoTotal(const QString& titulo, const QString& caption, const QString& arquivo);
  relatorios::PassoGrupos grupos_;
};
