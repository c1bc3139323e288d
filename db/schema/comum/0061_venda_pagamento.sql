-- The receivables the counter sale's credit check reads. A receivable's document is text
-- ("000123/A"): the table is rebuilt with rec_docto as text, its rows carried over.
create table receber_nova (
  emp_codigo   smallint    not null,
  rec_docto    varchar(20) not null,
  cf_docto     varchar(18),
  rec_condpag  integer,
  rec_vendedor integer,
  primary key (emp_codigo, rec_docto)
);
insert into receber_nova (emp_codigo, rec_docto, cf_docto, rec_condpag, rec_vendedor)
  select emp_codigo, cast(rec_docto as varchar(20)), cf_docto, rec_condpag, rec_vendedor from receber;
drop table receber;
alter table receber_nova rename to receber;
create index receber_cliente on receber (emp_codigo, cf_docto);

-- The instalments of a receivable.
create table receber_detalhe (
  emp_codigo    smallint    not null,
  rec_docto     varchar(20) not null,
  rd_parcela    smallint    not null,
  rd_vencto     timestamp,
  rd_valor      numeric(19,4),
  rd_saldo      numeric(19,4),
  rd_status     varchar(1),
  dat_alteracao timestamp,
  primary key (emp_codigo, rec_docto, rd_parcela)
);

-- What the service-order and service-quote lookups list, and the order numbers the order
-- lookup finds an order by.
alter table ordservico add column os_abertura timestamp;
alter table ordservico add column os_previsao timestamp;
alter table ordservico add column os_descricao varchar(60);
alter table ordservico add column os_status varchar(1);
alter table ordservico add column os_total numeric(19,4);
alter table ordservico add column os_cliente varchar(60);
alter table orcservico add column orc_data timestamp;
alter table orcservico add column orc_validade timestamp;
alter table orcservico add column orc_descricao varchar(60);
alter table orcservico add column orc_status varchar(1);
alter table orcservico add column orc_total numeric(19,4);
alter table orcservico add column orc_cliente varchar(60);
alter table pedidos add column ped_nf integer;
alter table pedidos add column ped_auxiliar integer;
