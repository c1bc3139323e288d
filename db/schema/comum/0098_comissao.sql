-- Commission reports: the per-station work tables of the commission on sales, the receipt
-- letters, the commission on amounts received and the commission by product (each station
-- reads and writes only its own rows), and the commission movements per collaborator, which
-- the programs only read.
create table spool_comissao (
  id            {{AUTO_ID}},
  estacao       varchar(50)   not null,
  col_codigo    integer,
  ped_emissao   timestamp,
  ped_numero    integer,
  ped_compl     varchar(20),
  ped_auxiliar  integer,
  col_nome      varchar(60),
  cf_nome       varchar(60),
  cf_codigo     varchar(20),
  item_comissao numeric(19,4),
  total         numeric(19,4),
  comissao      numeric(19,4)
);
create index spool_comissao_estacao on spool_comissao (estacao);

-- Every column of the letters' rows is text: the merged letter shows them as they stand.
create table spool_carta_rec (
  id        {{AUTO_ID}},
  estacao   varchar(50)  not null,
  col_nome  varchar(60),
  rg        varchar(20),
  cgc       varchar(20),
  insc_est  varchar(20),
  empresa   varchar(60),
  dataini   varchar(10),
  datafin   varchar(10),
  valorvend varchar(30),
  valorcomi varchar(30)
);
create index spool_carta_rec_estacao on spool_carta_rec (estacao);

create table spool_comissao_rec (
  id          {{AUTO_ID}},
  estacao     varchar(50)   not null,
  col_codigo  integer,
  col_nome    varchar(60),
  data_venda  timestamp,
  rec_docto   varchar(40),
  cf_codigo   varchar(20),
  cf_nome     varchar(60),
  total       numeric(19,4),
  percentual  numeric(19,4),
  comissao    numeric(19,4)
);
create index spool_comissao_rec_estacao on spool_comissao_rec (estacao);

create table spool_comissao_prod (
  id               {{AUTO_ID}},
  estacao          varchar(50)   not null,
  col_codigo       integer,
  col_nome         varchar(60),
  dep_codigo       integer,
  clas_codigo      integer,
  sub_codigo       integer,
  cole_codigo      integer,
  valor_venda      numeric(19,4),
  valor_percentual numeric(19,4),
  valor_comissao   numeric(19,4),
  prod_codigo      varchar(20),
  prod_descr       varchar(60)
);
create index spool_comissao_prod_estacao on spool_comissao_prod (estacao);

create table mov_comissao (
  id            {{AUTO_ID}},
  emp_codigo    smallint      not null,
  est_codigo    smallint      not null,
  col_codigo    integer       not null,
  mov_data      timestamp     not null,
  odc_num       integer,
  mov_historico varchar(100),
  mov_valor     numeric(19,4)
);
create index mov_comissao_periodo on mov_comissao (emp_codigo, est_codigo, mov_data);
