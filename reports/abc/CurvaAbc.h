#pragma once
// The ABC curves' work: the customer ranking pass that the general, by-seller and one-period
// windows run with their own variation, the previous-period lookup of their designs, the
// totals of the counted sales, and the product curve's three stages. Every statement touches
// only this station's rows; every value is bound.
//
// The customer pass: the counted sales of a period per document and seller go into the
// document table; the groups (first 10 characters of the document, with the seller) are
// ranked by their totals (equal totals by document), and each group with a document passing
// the cut gets a head line ("N") and, with two or more passing documents, a branch line ("S")
// per document (by total descending, then document). Ranks count every group.

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

namespace CurvaAbc {

// How a document's total is compared with the cut value.
enum class Comparacao { Maior, Menor, Igual, Nenhuma };

// The figures a design reads of its window while the preview runs.
class JanelaCurva {
 public:
  virtual ~JanelaCurva() = default;
  virtual QString PeriodoIni() const = 0;  // tdbPeriodoIni's text
  virtual QString PeriodoFin() const = 0;  // tdbPeriodoFin's text
  virtual QString Corte() const = 0;       // tdbCorte's value as text, "0" when empty
};

struct Passe {
  QString ini, fin;       // the period, "dd/mm/yyyy"
  bool anterior = false;  // into spool_curvabc_02 and spool_curvabc_mes_02
  // Shares of the seller's total, rank and line number restarting per seller; else of the
  // period's total, counted over the whole period.
  bool porVendedor = false;
  std::optional<int> vendedor;  // only this seller's sales
  bool vendNosRamos = true;     // branch lines carry the seller
  Comparacao comparacao = Comparacao::Maior;
  double corte = 0;
};

// Deletes this station's rows of the pair of tables and ranks the period into them. False
// when a query could not be opened (abretabela has told); a failed command raises.
bool Classifica(const Passe& p);

// The sum of ped_total of the counted sales of a period, of one seller when given (0: the
// sales without a seller). False when the query could not be opened.
bool TotalPeriodo(const QString& ini, const QString& fin, std::optional<int> vendedor, double& total);

// Each seller's name and the sum of ped_total of its counted sales of a period, in one query,
// over the sellers registered in the company: a code missing from colaboradores (0 among them,
// the sales without seller) has no entry (an empty name and 0). False when the query could not
// be opened.
struct TotalVendedor {
  QString nome;
  double total = 0;
};
bool TotaisVendedores(const QString& ini, const QString& fin, QHash<int, TotalVendedor>& totais);

// The previous period's line of a printed line: the first line (in line order) of
// spool_curvabc_mes_02 whose first `caracteres` characters of clifor, vend and estacao are
// the line's, head lines only when asked. `achou` false when there is none.
struct Anterior {
  bool achou = false;
  QVariant classe, part, total;
};
// The previous period's lines of the station read in one query: for a line (its first
// `caracteres` of clifor and its seller, Null as 0) the first of the previous period by id,
// without a statement per line.
class Anteriores {
 public:
  // False when the read could not be opened (abretabela has told).
  bool Carrega(const QVariant& estacao, int caracteres, bool soCabecas);
  Anterior Linha(const QVariant& clifor, const QVariant& vend) const;

 private:
  QHash<QString, Anterior> linhas_;
  int caracteres_ = 0;
};

// 100 * parte / todo; 0 when the whole is 0.
double Participacao(double parte, double todo);
// A number of the database (PostgreSQL hands numerics over as text); 0 for Null.
double Numero(const QVariant& v);
// A phone through the mask "(###) ####-####": its digits fill the placeholders from the right,
// the leftmost taking any extra ones, and the literals stand as they are.
QString MascaraTelefone(const QVariant& telefone);

// The product curve: this station's rows of spool_curvabc_produto replaced by the products
// of the current period (their figures of both periods, shares rounded half to even to two
// decimals) with ant_class, their rank by previous value. The inserts run in one transaction. False when a query could not be opened; a failed command raises and leaves
// its stage unwritten.
bool CurvaProdutos(const QString& perIni, const QString& perFin, const QString& ini, const QString& fin);

}  // namespace CurvaAbc
