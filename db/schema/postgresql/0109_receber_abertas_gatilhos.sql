-- Keep receber_abertas (comum/0109_receber_abertas) in step with the titles and instalments.

create or replace function receber_abertas_parcela() returns trigger language plpgsql as $$
begin
  if tg_op in ('UPDATE', 'DELETE') then
    delete from receber_abertas
     where emp_codigo = old.emp_codigo and rec_docto = old.rec_docto and rd_parcela = old.rd_parcela;
  end if;
  if tg_op in ('INSERT', 'UPDATE') and new.rd_saldo > 0 and new.rd_status = 'N' then
    insert into receber_abertas (emp_codigo, rec_docto, rd_parcela, cf_docto, rd_vencto, rd_saldo)
      select new.emp_codigo, new.rec_docto, new.rd_parcela, r.cf_docto, new.rd_vencto, new.rd_saldo from receber r
       where r.emp_codigo = new.emp_codigo and r.rec_docto = new.rec_docto and r.cf_docto is not null
    on conflict (emp_codigo, rec_docto, rd_parcela) do update
       set cf_docto = excluded.cf_docto, rd_vencto = excluded.rd_vencto, rd_saldo = excluded.rd_saldo;
  end if;
  return null;
end $$;

create trigger receber_abertas_parcela after insert or delete or update of emp_codigo, rec_docto, rd_parcela, rd_vencto,
  rd_saldo, rd_status on receber_detalhe for each row execute function receber_abertas_parcela();

-- A title written after its instalments, or given another customer or key.
create or replace function receber_abertas_titulo() returns trigger language plpgsql as $$
begin
  if tg_op in ('UPDATE', 'DELETE') then
    delete from receber_abertas where emp_codigo = old.emp_codigo and rec_docto = old.rec_docto;
  end if;
  if tg_op in ('INSERT', 'UPDATE') and new.cf_docto is not null then
    insert into receber_abertas (emp_codigo, rec_docto, rd_parcela, cf_docto, rd_vencto, rd_saldo)
      select d.emp_codigo, d.rec_docto, d.rd_parcela, new.cf_docto, d.rd_vencto, d.rd_saldo from receber_detalhe d
       where d.emp_codigo = new.emp_codigo and d.rec_docto = new.rec_docto and d.rd_saldo > 0 and d.rd_status = 'N'
    on conflict (emp_codigo, rec_docto, rd_parcela) do update
       set cf_docto = excluded.cf_docto, rd_vencto = excluded.rd_vencto, rd_saldo = excluded.rd_saldo;
  end if;
  return null;
end $$;

create trigger receber_abertas_titulo after insert or delete or update of emp_codigo, rec_docto, cf_docto on receber
  for each row execute function receber_abertas_titulo();
