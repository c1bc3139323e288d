#pragma once
// The session of a program: the globals every window and routine shares.
// One instance per program; start-up and the login fill them.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/xarray/XArray.h"

#include <QPointer>
#include <QDate>
#include <QString>
#include <QVariant>
#include <QWidget>

// Station, ini file, company and establishment
extern QString strEstacao;      // the computer name
extern QString strArquivoIni;   // full path of the ini file chosen at start-up
extern short intEmpresa;        // current company, 9999 when none is chosen
extern short intEstab;          // current establishment, 9999 when none is chosen
extern QString strEstabNome;    // establishment name for report and document headers

// Connection and login
extern db::Connection cnnBanco;
extern bool blnConectado;       // the connection has been attempted
extern QString strBanco;        // dialect: "Oracle", "SQLServer", "Access", "SQLite", "PostgreSQL"
extern QString strConexao;      // the connection text
extern QString strServidor;     // server name; empty in the Access dialect
extern QString strUsuario;      // the login
extern bool blnSupervisor;
extern QString strOwner;        // schema owner
extern QString strChaveCripto;  // key text of the password cipher
extern QString strPastaLayouts; // folder of the query window's grid layouts

// Last query and command, written into the error log
extern QString strSql;
extern QString strCmd;
extern QString strSqlProcura;   // SQL of the last search run by a window

// The common message
extern QString strMensagem;
extern QString strBotoes;
extern QString strTitulo;
extern QString strResposta;

// Shared recordsets
extern db::Recordset adoRSAux;
extern db::Recordset adoRSAux2;
extern db::Recordset adoRSAux4;  // a report's second recordset (a period's grand total)
extern db::Recordset adoRSAux7;
extern db::Recordset adoRSAux8;  // the consignment lines the consignment window listed
extern db::Recordset adoRSRelatorio;
extern db::Recordset adoRSCadastro;

// Window and sale state
extern QPointer<QWidget> objFormAtivo;
extern short intRespostaEcf;    // fiscal-printer prompt: 1 retransmit, 2 cancel, 3 continue
extern bool blnVendaLiberada;
extern bool blnBuscaDireta;
extern int lngComandaCarregada;
extern QString strPedidoCarregado;
extern QString strCliConsignado;
extern QVariant varTextoLayout;
extern QString strEcfCodErro;
extern QString strEcfMsgErro;
extern QString strEcfRetorno;
// The agreement company of the last card read through the file-exchange card authoriser;
// 0 until one is read. The product search checks that company's product rules.
extern short intConvenioComunix;
// The file-exchange card's prescription answers and the result code of its last reply; the
// order-slip sale clears the first and the last when it starts a sale.
extern bool blnCartaoComunix;
extern bool blnCartaoComunixAtivo;
extern bool blnTodosComReceitaComunix;
extern QString strRetornoComunix;
// The NSU of the laboratory benefit programme's last transaction.
extern QString strNsuTrnCentre;
// A shared date: the order-slip sale sets it to today when it loads.
extern QDate dtDataAtual;

// The order-slip sale's promotional message and slideshow, set by their settings windows and
// read by that screen's timers
extern QString strMsgPromocional;
extern int lngCorMsgPromocional;   // red + 256 * green + 65536 * blue
extern int lngVelMsgPromocional;   // interval of the message timer, milliseconds
extern QString strVelFotos;        // interval of the picture timer, milliseconds as text
extern xarray::XArray xaFotos;     // picture file names: rows from 1, column 1
extern short intFotoAtual;         // the number of pictures in xaFotos
// The components of the composed product being included (rows from 1, columns 0 to 18),
// filled by the sale window and edited in frmvenCompoe.
extern xarray::XArray xaComposicao;
// The instalment table of the printed order (four columns) or the plan table of the printed
// quote (six columns), rows from 1, every cell text; each print replaces what it held.
extern xarray::XArray xaImpressaoPedido;

namespace Sessao {
// The company and establishment code meaning "none chosen".
constexpr short Nenhum = 9999;
// Puts every global back to its start-up value (closes the connection and recordsets).
void Reinicia();
// The key of this session's rows in the reports' work tables (their estacao column): the
// station's name and a mark of this program's own run, so that two sessions of one station
// name (two copies on one computer, a terminal server, cloned machines) never see, nor delete,
// each other's rows. At most `largura` characters (the key column's width): the name is cut,
// the mark kept whole.
QString EstacaoRelatorio(int largura = 50);
// The key of a session of this run under the station name `estacao`.
QString EstacaoRelatorioDe(const QString& estacao, int largura = 50);
// The mark alone (the end of every key of this session, whatever its width).
QString MarcaSessao();
}  // namespace Sessao
